#!/usr/bin/env python3
"""Prints every character past ASCII that the game's sources hold (the word table, the screens'
texts), plus the CJK punctuation and full-width forms text is set in, one UTF-8 line: the set the
browser build cuts its CJK face down to."""
import pathlib
import sys

def main() -> int:
    if len(sys.argv) < 3:
        print("usage: font-chars.py OUT ROOT...", file=sys.stderr)
        return 2
    chars = set()
    for root in sys.argv[2:]:
        for path in sorted(pathlib.Path(root).rglob("*")):
            if path.suffix not in (".cpp", ".h", ".json", ".txt") or not path.is_file():
                continue
            chars.update(c for c in path.read_text(encoding="utf-8", errors="replace") if ord(c) > 0x7E)
    chars.discard("\ufffd")
    # Full-width digits, letters and punctuation, and the CJK symbols, whatever the sources use.
    chars.update(chr(c) for c in range(0xFF01, 0xFF5F))
    chars.update(chr(c) for c in range(0x3000, 0x3020))
    text = "".join(sorted(chars))
    out = pathlib.Path(sys.argv[1])
    if not out.exists() or out.read_text(encoding="utf-8") != text:
        out.write_text(text, encoding="utf-8")
    return 0

if __name__ == "__main__":
    sys.exit(main())
