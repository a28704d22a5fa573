#!/usr/bin/env python3
"""Reports where the keyed answers of the exercises sit among their options.

Options are shown in data order, so a corpus that keys the same position too
often can be answered by position. Usage: tools/answer_positions.py [folder]
(default: assets/content).
"""
import collections
import json
import pathlib
import sys


def main() -> None:
    root = pathlib.Path(__file__).resolve().parent.parent
    folder = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else root / "assets" / "content"
    exercises = json.loads((folder / "exercises_starter.json").read_text(encoding="utf-8"))

    single = collections.Counter()
    accounts = collections.Counter()
    multiple = collections.Counter()
    multiple_slots = collections.Counter()
    orderings = collections.Counter()
    for exercise in exercises:
        data = exercise["data"]
        kind = exercise["type"]
        if kind in ("qcm_single", "find_the_rule"):
            single[(data["answer_index"] + 1, len(data["options"]))] += 1
        elif kind == "select_account":
            numbers = [option["number"] for option in data["options"]]
            accounts[(numbers.index(data["answer_number"]) + 1, len(numbers))] += 1
        elif kind == "qcm_multiple":
            for index in range(len(data["options"])):
                multiple_slots[index + 1] += 1
                multiple[index + 1] += index in data["answer_indices"]
        elif kind == "ordering":
            orderings[tuple(index + 1 for index in data["correct_order"])] += 1

    def positions(title: str, counts: collections.Counter) -> None:
        print(f"{title} ({sum(counts.values())} questions), keyed position / options:")
        for (position, size), count in sorted(counts.items()):
            print(f"  {position}/{size}: {count}")

    positions("Single answer (qcm_single, find_the_rule)", single)
    positions("Account selection (select_account)", accounts)
    print("Multiple answers (qcm_multiple), keyed / offered at each position:")
    for position in sorted(multiple_slots):
        print(f"  {position}: {multiple[position]} / {multiple_slots[position]}")
    print(f"Orderings ({sum(orderings.values())} questions), keyed permutation:")
    for permutation, count in sorted(orderings.items()):
        print(f"  {' '.join(map(str, permutation))}: {count}")


if __name__ == "__main__":
    main()
