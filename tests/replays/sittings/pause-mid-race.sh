# Level1 paused twice mid-race (the pause button, then the Escape key), resumed, then won.
# options: --level Level1
pause 2
click 270 720   # Tap to play
pause 5
click 42 45     # the pause button
pause 3
click 270 576   # Resume
pause 2
key Escape      # the phone's back key pauses too
pause 2
click 270 576   # Resume
pause 5.5
click 125 265   # the stop gate's target
pause 22
close
