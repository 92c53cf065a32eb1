"""Writes scene data as stable JSON: the same sources always give the same bytes.

Keys are sorted, except that an entry's identity comes first (prefab, name, id, type, class,
target, call); numbers are rounded to 3 decimals (millimetres) and written without a trailing ".0"; a value
whose compact form fits on its line stays on one line."""

import json
import math

FIRST_KEYS = ("prefab", "name", "id", "type", "class", "target", "call")
WIDTH = 120
INDENT = " "


def number(v):
    if isinstance(v, bool):
        return "true" if v else "false"
    if isinstance(v, int):
        return str(v)
    if not math.isfinite(v):
        raise ValueError(f"not a finite number: {v}")
    r = round(v, 3)
    if r == int(r):
        return str(int(r))
    return f"{r:.3f}".rstrip("0")


def ordered_keys(d):
    first = [k for k in FIRST_KEYS if k in d]
    return first + sorted(k for k in d if k not in FIRST_KEYS)


def compact(v):
    if v is None:
        return "null"
    if isinstance(v, (bool, int, float)):
        return number(v)
    if isinstance(v, str):
        return json.dumps(v, ensure_ascii=False)
    if isinstance(v, (list, tuple)):
        return "[" + ", ".join(compact(e) for e in v) + "]"
    if isinstance(v, dict):
        return "{" + ", ".join(json.dumps(k) + ": " + compact(v[k]) for k in ordered_keys(v)) + "}"
    raise TypeError(f"cannot write {type(v).__name__} {v!r} into a scene file")


def _is_number_list(v):
    return isinstance(v, (list, tuple)) and len(v) > 16 and all(
        isinstance(e, (int, float)) and not isinstance(e, bool) for e in v)


def pretty(v, depth=0, prefix_len=0):
    pad = INDENT * depth
    one = compact(v)
    if not isinstance(v, (list, tuple, dict)) or len(pad) + prefix_len + len(one) <= WIDTH:
        return one
    inner = INDENT * (depth + 1)
    if _is_number_list(v):
        # Long runs of numbers (terrain heights) fill their lines.
        lines, line = [], ""
        for e in v:
            piece = number(e) + ","
            if line and len(inner) + len(line) + 1 + len(piece) > WIDTH:
                lines.append(line)
                line = piece
            else:
                line = piece if not line else line + " " + piece
        lines.append(line[:-1])
        return "[\n" + "\n".join(inner + l for l in lines) + "\n" + pad + "]"
    if isinstance(v, (list, tuple)):
        if not v:
            return "[]"
        parts = [inner + pretty(e, depth + 1) for e in v]
        return "[\n" + ",\n".join(parts) + "\n" + pad + "]"
    if not v:
        return "{}"
    parts = []
    for k in ordered_keys(v):
        key = json.dumps(k) + ": "
        parts.append(inner + key + pretty(v[k], depth + 1, len(key)))
    return "{\n" + ",\n".join(parts) + "\n" + pad + "}"


def document(data, header_lines):
    head = "".join("// " + l + "\n" if l else "//\n" for l in header_lines)
    return head + pretty(data) + "\n"
