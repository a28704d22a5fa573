#!/usr/bin/env python3
"""Reports where the keyed answers of the exercises sit among their options.

Options are shown in data order, so a corpus that keys the same position too
often can be answered by position; and a keyed option that is often the
longest, or a multiple-answer item that keys most of its options, can be
answered without knowing the subject. Usage: tools/answer_positions.py [folder]
(default: assets/content).
"""
import collections
import json
import pathlib
import sys


def count_longest(tally: list, options: list, keyed: set) -> None:
    """Counts a question, and counts it again when its longest option is keyed."""
    lengths = [len(option) for option in options]
    tally[0] += any(lengths[index] == max(lengths) for index in keyed)
    tally[1] += 1


def main() -> None:
    root = pathlib.Path(__file__).resolve().parent.parent
    folder = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else root / "assets" / "content"
    exercises = json.loads((folder / "exercises_starter.json").read_text(encoding="utf-8"))

    single = collections.Counter()
    accounts = collections.Counter()
    multiple = collections.Counter()
    multiple_slots = collections.Counter()
    orderings = collections.Counter()
    # Per kind: [questions whose keyed option is the longest, questions].
    longest = {"single": [0, 0], "accounts": [0, 0], "multiple": [0, 0]}
    keyed_options = [0, 0]
    for exercise in exercises:
        data = exercise["data"]
        kind = exercise["type"]
        if kind in ("qcm_single", "find_the_rule"):
            single[(data["answer_index"] + 1, len(data["options"]))] += 1
            count_longest(longest["single"], data["options"], {data["answer_index"]})
        elif kind == "select_account":
            numbers = [option["number"] for option in data["options"]]
            accounts[(numbers.index(data["answer_number"]) + 1, len(numbers))] += 1
            titles = [option["title"] for option in data["options"]]
            count_longest(longest["accounts"], titles, {numbers.index(data["answer_number"])})
        elif kind == "qcm_multiple":
            count_longest(longest["multiple"], data["options"], set(data["answer_indices"]))
            keyed_options[0] += len(data["answer_indices"])
            keyed_options[1] += len(data["options"])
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
    print(f"  keyed options: {keyed_options[0]} / {keyed_options[1]}")
    print("Keyed option among the longest (by characters; account selections by title):")
    for kind, (hits, total) in longest.items():
        print(f"  {kind}: {hits} / {total}")
    print(f"Orderings ({sum(orderings.values())} questions), keyed permutation:")
    for permutation, count in sorted(orderings.items()):
        print(f"  {' '.join(map(str, permutation))}: {count}")


if __name__ == "__main__":
    main()
