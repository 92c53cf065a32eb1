#!/usr/bin/env python3
"""Writes the game's message template, assets/locale/roadline.pot: every text a player reads,
keyed by its English text. The texts come from the scene data (each Text component's text, with
the scene file and object path it is shown at) and from the few texts the code sets or draws
itself (string literals passed to setText, drawn by the engine's placeholders, or kept to be
drawn later and marked engine::translatable), and the browser page's own (web/index.html's
elements marked data-tr). A Text whose "translate" is false (a name the
player typed) is left out.

    tools/i18n/extract.py           # writes assets/locale/roadline.pot
    tools/i18n/extract.py --check   # writes nothing; fails when the committed file differs

Then merge it into each language's catalogue with Debian's gettext tools:

    msgmerge --update --backup=none --no-fuzzy-matching assets/locale/hi.po assets/locale/roadline.pot
"""

import glob
import html
import json
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUTPUT = os.path.join(ROOT, "assets", "locale", "roadline.pot")
# Sources of texts the code puts on screen: a string literal in a setText call, or one of the
# engine's own drawn texts.
CODE_DIRS = ["src/shell", "src/garage", "src/level", "src/modes", "src/engine/ui", "src/engine/window",
             "src/app"]
SET_TEXT = re.compile(r'setText\(([^;]*)\)')
LITERAL = re.compile(r'"((?:[^"\\]|\\.)*)"')
# A text the code builds round a number: "{}" where the number goes.
NUMBERED = re.compile(r'withNumber\(\s*"((?:[^"\\]|\\.)*)"')
# A text the code keeps and has drawn later, marked engine::translatable("...").
MARKED = re.compile(r'translatable\(\s*"((?:[^"\\]|\\.)*)"')
DRAWN = re.compile(r'(?:text_\.draw\([^;"]*?\*batch_,|banner\([^,;]+,)\s*(?:tr\()?"((?:[^"\\]|\\.)*)"')


def strip_comments(text):
    return re.sub(r"^\s*//.*$", "", text, flags=re.M)


def readable(text):
    """A text worth translating: some letters, not only numbers and signs."""
    return any(ch.isalpha() for ch in text)


def scene_texts(found):
    files = sorted(glob.glob(os.path.join(ROOT, "assets", "scenes", "*.json")) +
                   glob.glob(os.path.join(ROOT, "assets", "prefabs", "*.json")))
    for f in files:
        with open(f, encoding="utf-8") as fh:
            data = json.loads(strip_comments(fh.read()))
        rel = os.path.relpath(f, ROOT)

        def walk(obj, path):
            if isinstance(obj, dict):
                name = obj.get("name")
                here = f"{path}/{name}" if name and path else (name or path)
                for comp in obj.get("components", []) or []:
                    if (isinstance(comp, dict) and comp.get("type") == "Text" and
                            comp.get("translate", True) and isinstance(comp.get("text"), str) and
                            readable(comp["text"])):
                        found.setdefault(comp["text"], []).append(f"{rel}:{here}")
                for key, value in obj.items():
                    if key != "components":
                        walk(value, here)
            elif isinstance(obj, list):
                for value in obj:
                    walk(value, path)

        walk(data, "")


def unescape_cpp(text):
    return (text.encode("latin-1", "backslashreplace").decode("unicode_escape")
            .encode("latin-1").decode("utf-8"))


def code_texts(found):
    for d in CODE_DIRS:
        for f in sorted(glob.glob(os.path.join(ROOT, d, "**", "*.cpp"), recursive=True)):
            with open(f, encoding="utf-8") as fh:
                code = fh.read()
            # The file alone, not the line: a reference that moves with every edit above it
            # would put the catalogues out of step for nothing. Calls are read across lines,
            # as the formatter breaks them.
            rel = os.path.relpath(f, ROOT)
            literals = []
            for call in SET_TEXT.finditer(code):
                literals += LITERAL.findall(call.group(1))
            literals += DRAWN.findall(code)
            literals += NUMBERED.findall(code)
            literals += MARKED.findall(code)
            for lit in literals:
                text = unescape_cpp(lit)
                if readable(text):
                    found.setdefault(text, []).append(rel)


# The browser page's own texts (web/index.html): an element's text marked data-tr, a button's
# label data-tr-label="...".
PAGE = os.path.join("web", "index.html")
PAGE_TEXT = re.compile(r'<\w+[^>]*\bdata-tr\b(?!-)[^>]*>([^<]*)<')
PAGE_LABEL = re.compile(r'\bdata-tr-label="([^"]*)"')


def page_texts(found):
    with open(os.path.join(ROOT, PAGE), encoding="utf-8") as fh:
        page = fh.read()
    for text in PAGE_TEXT.findall(page) + PAGE_LABEL.findall(page):
        text = html.unescape(text).strip()
        if readable(text):
            found.setdefault(text, []).append(PAGE)


def po_string(text):
    escaped = text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n")
    escaped = escaped.replace("\t", "\\t")
    return f'"{escaped}"'


def template():
    found = {}
    scene_texts(found)
    code_texts(found)
    page_texts(found)
    out = ['# Roadline: the texts a player reads, keyed by their English text.',
           '# Generated by tools/i18n/extract.py: edit the scene data or the code, not this file.',
           'msgid ""', 'msgstr ""', '"Project-Id-Version: roadline\\n"',
           '"PO-Revision-Date: YEAR-MO-DA HO:MI+ZONE\\n"', '"Last-Translator: \\n"',
           '"Language-Team: \\n"', '"Language: \\n"', '"MIME-Version: 1.0\\n"',
           '"Content-Type: text/plain; charset=UTF-8\\n"',
           '"Content-Transfer-Encoding: 8bit\\n"', '']
    for text in sorted(found):
        for where in sorted(set(found[text])):
            out.append(f"#: {where}")
        out.append(f"msgid {po_string(text)}")
        out.append('msgstr ""')
        out.append("")
    return "\n".join(out)


def main():
    text = template()
    if "--check" in sys.argv[1:]:
        try:
            with open(OUTPUT, encoding="utf-8") as f:
                current = f.read()
        except OSError:
            current = None
        if current != text:
            print(f"{os.path.relpath(OUTPUT, ROOT)} is out of date: run tools/i18n/extract.py")
            return 1
        return 0
    os.makedirs(os.path.dirname(OUTPUT), exist_ok=True)
    with open(OUTPUT, "w", encoding="utf-8") as f:
        f.write(text)
    print(f"wrote {os.path.relpath(OUTPUT, ROOT)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
