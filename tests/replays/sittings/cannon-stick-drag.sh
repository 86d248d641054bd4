# Level2, a cannon race: the on-screen stick dragged left turns the cannon, the held press fires.
# options: --level Level2
pause 2
click 270 720                  # Tap to play
pause 17.6
drag 270 768 -30 0 0.1 0.4     # the stick, pushed left and held
pause 24
close
