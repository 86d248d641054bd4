# Level1 with the mouse: no tap at the gate loses the race, Replay, then the target's tap wins it.
# options: --level Level1
pause 2
click 270 720   # Tap to play
pause 31        # the rival fills the boxes: lost
click 270 672   # Replay
pause 2
click 270 720   # Tap to play
pause 12.5
click 125 265   # the stop gate's target
pause 22
close
