# Sourced by the bench scripts. shipped_levels prints the level list the game
# plays, as build/parcel-dash --list-levels reads it; keep_playing SCRIPT OUT
# writes a level's own play script without its "quit" steps, so that a run goes
# on to the time asked for (end screens too); script_seconds LEVEL prints the
# game seconds a level's script plays, quit included, by a headless run of
# $binary with a data folder under $work.
shipped_levels() {
    "$root/build/parcel-dash" --list-levels --content "$root/content" | tr '\n' ' '
}
keep_playing() {
    python3 -c 'import json, sys
script = json.load(open(sys.argv[1]))
script["steps"] = [step for step in script["steps"] if step.get("do") != "quit"]
json.dump(script, open(sys.argv[2], "w"))' "$1" "$2"
}
script_seconds() {
    local data="$work/length-$1"
    mkdir -p "$data"
    "$binary" --headless --data-dir "$data" --level "$1" \
        --script "$root/content/scripts/$1.json" 2>/dev/null |
        sed -n 's/^played \([0-9.]*\) s.*/\1/p'
}
