# Ten minutes from the first level on, as a restless player goes: Play, the mouse never still, a
# tap at the first gate's target, the stick of a cannon level pushed, then Replay or Continue.
# options: --level Level1
pause 2
for round in $(seq 17); do
  click 270 720                      # Tap to play
  for step in $(seq 12); do
    move $(( 150 + step * 20 )) $(( 300 + step * 30 ))
    pause 1
  done
  click 125 265                      # a touch level's target
  drag 270 768 -30 0 0.1 0.4         # a cannon level's stick
  for step in $(seq 10); do
    move $(( 400 - step * 20 )) $(( 800 - step * 40 ))
    pause 2
  done
  click 270 672                      # Replay, or Continue after a win
  pause 2
done
close
