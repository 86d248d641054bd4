#!/usr/bin/env python3
"""Writes a content folder beside the shipped one whose level BigLevel is the
largest shipped level's track laid end to end TIMES times: its roads, boxes,
targets, gates, holes, crossings and walls again every section, its finish after
the last. Everything else links to the shipped content. The level's script is
the shipped level's, its race steps once a section, each section RACE seconds
(the shipped race's length, from its start to the finish) after the one before.

usage: bench/big-level.py CONTENT OUT RACE [TIMES]   (default 10)
"""
import json
import os
import sys
from pathlib import Path

# The pieces after the finish line and those made once per level stay single.
SINGLE = {"LevelLoader", "PlayerRunner", "RivalRunner", "FollowCamera", "FinishSlot", "Collector"}
SINGLE_NAMES = {"Finish", "Light"}


def largest_level(content):
    scenes = [p for p in (content / "scenes").glob("Level*.json")]
    return max(scenes, key=lambda p: p.stat().st_size)


def renamed(value, ids, suffix):
    if isinstance(value, str):
        return value + suffix if value in ids else value
    if isinstance(value, list):
        return [renamed(v, ids, suffix) for v in value]
    if isinstance(value, dict):
        return {k: renamed(v, ids, suffix) for k, v in value.items()}
    return value


def section_of(objects):
    return [o for o in objects if o.get("template") not in SINGLE and o["name"] not in SINGLE_NAMES
            and "position" in o]


def big_scene(scene, times):
    objects = scene["objects"]
    section = section_of(objects)
    ids = {o["id"] for o in section if "id" in o}
    finish_z = next(o for o in objects if o["name"] == "Finish")["position"][2]
    length = finish_z  # each section as long as the whole shipped track before its finish
    shift = length * (times - 1)
    out = []
    for o in objects:
        if o in section:
            continue
        o = json.loads(json.dumps(o))
        if o["name"] == "Finish" or o.get("template") in ("FinishSlot", "Collector"):
            o["position"][2] += shift
        elif o.get("template") == "RivalRunner":
            aims = o["overrides"]["SecondPlayer"]["aimTargets"]
            o["overrides"]["SecondPlayer"]["aimTargets"] = [
                renamed(a, ids, f"_{k}" if k else "") for k in range(times) for a in aims]
        out.append(o)
    for k in range(times):
        suffix = f"_{k}" if k else ""
        for o in section:
            copy = renamed(json.loads(json.dumps(o)), ids, suffix)
            copy["name"] += suffix
            if "id" in o:
                copy["id"] = o["id"] + suffix
            copy["position"][2] += length * k
            out.append(copy)
    return {"objects": out}


def seconds(step):
    if step.get("do") == "wait":
        return step["seconds"]
    return step.get("seconds", 0) + step.get("hold", 0)


def big_script(script, race, times):
    steps = script["steps"]
    started = next(i for i, s in enumerate(steps) if s.get("levelState") == "LevelStarted")
    ending = next(i for i, s in enumerate(steps) if s.get("levelState") == "LevelCompleted")
    section = steps[started + 1:ending]
    rest = race - sum(seconds(step) for step in section)
    middle = []
    for k in range(times):
        middle += section + ([{"do": "wait", "seconds": round(rest, 3)}] if k + 1 < times else [])
    big = dict(script)
    big["about"] = f"{script['about']} Played {times} times over, one section after another."
    big["steps"] = steps[:started + 1] + middle + steps[ending:]
    for step in big["steps"]:
        if step.get("levelState") == "LevelCompleted":
            step["timeout"] = step.get("timeout", 0) + race
    return big


def link_all(source, target, skip=()):
    target.mkdir(parents=True, exist_ok=True)
    for entry in source.iterdir():
        if entry.name not in skip:
            os.symlink(entry.resolve(), target / entry.name)


def main():
    content, out = Path(sys.argv[1]), Path(sys.argv[2])
    race = float(sys.argv[3])
    times = int(sys.argv[4]) if len(sys.argv) > 4 else 10
    level = largest_level(content)
    link_all(content, out, skip={"scenes", "templates", "scripts"})
    link_all(content / "scenes", out / "scenes")
    link_all(content / "templates", out / "templates", skip={"LevelLoader.json"})
    link_all(content / "scripts", out / "scripts")
    loader = json.loads((content / "templates" / "LevelLoader.json").read_text())
    for component in loader["components"]:
        if component["type"] == "SceneLoader":
            component["sceneNames"].append("BigLevel")
    (out / "templates" / "LevelLoader.json").write_text(json.dumps(loader))
    scene = json.loads(level.read_text())
    (out / "scenes" / "BigLevel.json").write_text(json.dumps(big_scene(scene, times)))
    script = json.loads((content / "scripts" / level.name).read_text())
    (out / "scripts" / "BigLevel.json").write_text(json.dumps(big_script(script, race, times)))
    print(f"{level.stem} x{times}: {len(scene['objects'])} objects -> "
          f"{len(big_scene(scene, times)['objects'])}")


if __name__ == "__main__":
    main()
