# Sourced by the bench scripts. shipped_levels prints the level list the game
# plays, as build/parcel-dash --list-levels reads it; keep_playing SCRIPT OUT
# writes a level's own play script without its "quit" steps, so that a run goes
# on to the time asked for (end screens too).
shipped_levels() {
    "$root/build/parcel-dash" --list-levels --content "$root/content" | tr '\n' ' '
}
keep_playing() {
    python3 -c 'import json, sys
script = json.load(open(sys.argv[1]))
script["steps"] = [step for step in script["steps"] if step.get("do") != "quit"]
json.dump(script, open(sys.argv[2], "w"))' "$1" "$2"
}
