#!/usr/bin/env python3
"""Writes the English text table (assets/l10n/en.json) from tools/l10n/english_source.json.

The source lists every entry in table order as [key, text]. An entry whose text is null reads as
the words of its key: drop the leading "text", split the rest into words where a capital letter
begins (a run of capitals is one word, but its last capital starts the next word when a small
letter follows; a run of digits is one word), leave out the role words Toolbar/toolbar, Tab,
Label, Lable, Btn, Button, Title, Mandatory and Tag, the pair App Bar, and numbers, give each word
a capital first letter and join the words with single spaces:
textToolbarCreateOrder -> "Create Order", textAppBarAddSocials -> "Add Socials", textVAT -> "VAT".

Run it after editing the source, then run gen_translation_keys.py and commit all three outputs.
With --check it writes nothing and fails when the table is not what the source gives.
"""
import json
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
SOURCE = ROOT / "tools/l10n/english_source.json"
TARGET = ROOT / "assets/l10n/en.json"

ROLE_WORDS = {"Toolbar", "toolbar", "Tab", "Label", "Lable", "Btn", "Button", "Title", "Mandatory", "Tag"}


def key_words(key):
    rest = key[4:] if key.startswith("text") else key
    return re.findall(r"[A-Z]+(?=[A-Z][a-z])|[A-Z]+[a-z]*|[a-z]+|[0-9]+", rest)


def spell(key):
    words = key_words(key)
    out = []
    i = 0
    while i < len(words):
        w = words[i]
        if w == "App" and i + 1 < len(words) and words[i + 1] == "Bar":
            i += 2
            continue
        if w not in ROLE_WORDS and not w.isdigit():
            out.append(w[0].upper() + w[1:])
        i += 1
    return " ".join(out)


def main():
    entries = json.loads(SOURCE.read_text(encoding="utf-8"))
    table = {}
    for key, text in entries:
        if key in table:
            sys.exit(f"duplicate key {key}")
        text = spell(key) if text is None else text
        if not text:
            sys.exit(f"empty text for {key}")
        table[key] = text
    lines = [f"  {json.dumps(k, ensure_ascii=False)}: {json.dumps(v, ensure_ascii=False)}" for k, v in table.items()]
    text = "{\n" + ",\n".join(lines) + "\n}\n"
    if len(sys.argv) > 1 and sys.argv[1] == "--check":
        # An edit made to the table alone would be undone by the next run: both must agree.
        if not TARGET.exists() or TARGET.read_text(encoding="utf-8") != text:
            sys.exit(f"{TARGET.relative_to(ROOT)} differs from {SOURCE.relative_to(ROOT)}; edit the source and run tools/l10n/spell_texts.py")
        return
    TARGET.parent.mkdir(parents=True, exist_ok=True)
    TARGET.write_text(text, encoding="utf-8")
    print(f"{TARGET.relative_to(ROOT)}: {len(table)} entries")


if __name__ == "__main__":
    main()
