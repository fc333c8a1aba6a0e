#!/usr/bin/env python3
"""Writes a list file of N entries for the sort benchmark: mixed letter case,
accented letters, leading articles, embedded numbers and some duplicates.
Usage: generate_list.py N OUTPUT [SEED]"""
import random
import sys

SYLLABLES = ["ka", "lo", "mi", "ter", "sa", "ven", "dor", "pli", "an", "the", "ro",
             "qui", "zel", "bra", "no", "fi", "gu", "hel", "ost", "wi", "ny", "cra"]
ACCENTED = ["é", "è", "ö", "ü", "ñ", "å", "ç", "œ", "ß", "É", "Å", "Ø", "í", "â"]
ARTICLES = ["The ", "the ", "A ", "a ", "An ", "THE "]


def word(rng):
    w = "".join(rng.choice(SYLLABLES) for _ in range(rng.randint(1, 3)))
    if rng.random() < 0.15:
        pos = rng.randrange(len(w) + 1)
        w = w[:pos] + rng.choice(ACCENTED) + w[pos:]
    r = rng.random()
    if r < 0.45:
        w = w.capitalize()
    elif r < 0.5:
        w = w.upper()
    return w


def entry(rng):
    parts = [word(rng)]
    if rng.random() < 0.6:
        parts.append(word(rng))
    if rng.random() < 0.25:
        parts.insert(rng.randrange(len(parts) + 1), str(rng.randint(0, 2000)))
    text = " ".join(parts)
    if rng.random() < 0.15:
        text = rng.choice(ARTICLES) + text
    return text


def main():
    count = int(sys.argv[1])
    out = sys.argv[2]
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 20261214)
    recent = []
    with open(out, "w", encoding="utf-8", newline="\n") as f:
        for _ in range(count):
            if recent and rng.random() < 0.03:
                text = rng.choice(recent)
                text = text.swapcase() if rng.random() < 0.5 else text
            else:
                text = entry(rng)
                if len(recent) < 1000:
                    recent.append(text)
                else:
                    recent[rng.randrange(1000)] = text
            f.write(text + "\n")


if __name__ == "__main__":
    main()
