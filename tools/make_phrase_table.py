#!/usr/bin/env python3
"""Builds the application's built-in Polish phrase table from the phrase catalogue.

The catalogue is a Markdown text whose phrase blocks are paragraphs of the form

    **200–219: Topic.** 200 "text"; 201 "text"; ... 219 "text". *Empty:* 207, 210 to 212. *Not set:* 215.

A text runs from the quote after its number to the quote that is followed by
"; <next number> \"" or that closes the block. Inside a text \" stands for a
quote; a bare quote that closes nothing (as in 1175 "edytowalna, "0" ...")
belongs to the text. "Empty" numbers are set to an empty text; "Not set"
numbers, and numbers the catalogue does not mention, are never set.

Writes a JSON array of [number, text] pairs in number order, one pair a line,
and checks the counts given on the command line.

    tools/make_phrase_table.py CATALOGUE.md shell/phrases/phrases_pl.json \
        --expect-texts 1250 --expect-empty 125
"""

import argparse
import json
import re
import sys

BLOCK = re.compile(r"^\*\*(\d+)[–-](\d+):[^*]*\*\*\s*(.*)$")
ENTRY_START = re.compile(r'(\d+) "')
# The quote that ends a text: followed by the next entry, or by the block's end.
ENTRY_END = re.compile(r'(?<!\\)"(?=; \d+ "|\.\s*(?:\*|$))')
NUMBER_LIST = re.compile(r"\*(Empty|Not set):\*\s*([^*]*)")


def numbers_of(listing):
    """'407, 446 to 448.' -> [407, 446, 447, 448]"""
    result = []
    for item in listing.strip().rstrip(".").split(","):
        item = item.strip()
        if not item:
            continue
        bounds = [int(x) for x in item.split(" to ")]
        result.extend(range(bounds[0], bounds[-1] + 1))
    return result


def parse_block(first, last, body, fail):
    texts = {}
    pos = 0
    entries_end = len(body)
    lists = NUMBER_LIST.search(body)
    while True:
        start = ENTRY_START.match(body, pos)
        if not start or (lists and start.start() >= lists.start()):
            break
        nr = int(start.group(1))
        end = ENTRY_END.search(body, start.end())
        if not end:
            fail(f"{nr}: no closing quote")
        raw = body[start.end() : end.start()]
        text = raw.replace('\\"', '"')
        if not first <= nr <= last:
            fail(f"{nr}: outside its block {first}-{last}")
        if nr in texts:
            fail(f"{nr}: given twice")
        if texts and nr <= max(texts):
            fail(f"{nr}: out of order")
        texts[nr] = text
        pos = end.end()
        if body.startswith("; ", pos):
            pos += 2
        else:
            entries_end = pos
            break
    rest = body[entries_end:]
    if not rest.startswith("."):
        fail(f"block {first}-{last}: unexpected text after the entries: {rest[:60]!r}")
    empty, not_set = [], []
    for kind, listing in NUMBER_LIST.findall(rest):
        (empty if kind == "Empty" else not_set).extend(numbers_of(listing))
    leftover = NUMBER_LIST.sub("", rest[1:]).strip()
    if leftover:
        fail(f"block {first}-{last}: unread text {leftover[:60]!r}")
    for nr in empty + not_set:
        if not first <= nr <= last:
            fail(f"{nr}: listed outside its block {first}-{last}")
        if nr in texts:
            fail(f"{nr}: has a text and is listed as empty or not set")
    for nr in empty:
        texts[nr] = ""
    return texts, set(empty), set(not_set)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("catalogue")
    parser.add_argument("output")
    parser.add_argument("--expect-texts", type=int, help="texts that are not empty")
    parser.add_argument("--expect-empty", type=int)
    args = parser.parse_args()

    def fail(message):
        sys.exit(f"{args.catalogue}: {message}")

    with open(args.catalogue, encoding="utf-8") as f:
        lines = f.read().splitlines()

    table, empty, not_set = {}, set(), set()
    for line in lines:
        block = BLOCK.match(line)
        if not block:
            continue
        first, last = int(block.group(1)), int(block.group(2))
        texts, e, n = parse_block(first, last, block.group(3), fail)
        if table.keys() & texts.keys():
            fail(f"block {first}-{last}: numbers given in another block")
        table.update(texts)
        empty |= e
        not_set |= n

    texts = len(table) - len(empty)
    if args.expect_texts is not None and texts != args.expect_texts:
        fail(f"{texts} texts, {args.expect_texts} expected")
    if args.expect_empty is not None and len(empty) != args.expect_empty:
        fail(f"{len(empty)} set empty, {args.expect_empty} expected")

    with open(args.output, "w", encoding="utf-8", newline="\n") as out:
        out.write("[\n")
        rows = [json.dumps([nr, table[nr]], ensure_ascii=False) for nr in sorted(table)]
        out.write(",\n".join(rows))
        out.write("\n]\n")

    lo, hi = min(table), max(table)
    unlisted = [nr for nr in range(lo, hi + 1) if nr not in table and nr not in not_set]
    print(f"{len(table)} numbers set, {len(empty)} of them empty, from {lo} to {hi}; "
          f"{len(not_set)} listed as not set; never mentioned: {unlisted}")


if __name__ == "__main__":
    main()
