#!/usr/bin/env python3
"""Names every function in the C++ sources that is longer than the limit (50 lines), with its file and
line, and exits 1 when there is one.

Usage: function-length.py [--limit N] FOLDER...

A function's length is counted from the line of its name to the line of its closing brace, blank
lines and comments included. The sources are read as the compiler's first steps read them:
comments, string and character literals (raw strings too) and preprocessor lines are set aside, and
the braces that remain are matched. A brace at namespace or class scope opens a function's body
when what comes before it, since the last ';', '{' or '}', has a parameter list and is neither a
class, struct, union, enum or namespace nor an initialiser ('='), or is a lambda given to a name
('= [...](...) {'). Everything inside a function (its lambdas, its local classes) counts as the
function's. The braces of an initialiser, and of a constructor's member initialiser, are not looked
into.
"""
import argparse
import os
import re
import sys

SOURCE_SUFFIXES = (".cpp", ".h", ".hpp", ".cc", ".c")
SCOPE_HEADER = re.compile(r"^(template\s*<.*>\s*)?(class|struct|union|enum|namespace|extern)\b")
ACCESS_LABEL = re.compile(r"^\s*(public|private|protected)\s*(Q_SLOTS|Q_SIGNALS|slots|signals)?\s*:(?!:)")
NAME_BEFORE_PARAMETERS = re.compile(r"((?:[\w~]+\s*::\s*)*(?:operator\s*(?:\(\)|[^\s(]+)|~?\w+))\s*$")
LAMBDA_NAME = re.compile(r"(\w+)\s*=\s*\[")
# Braces inside which no function starts: a function's body, an initialiser, a member's initialiser.
INSIDE = ("function", "initialiser", "member initialiser")


def in_number(text, at):
    """Whether the quote at `at` stands inside a number, as a digit separator."""
    start = at
    while start > 0 and (text[start - 1].isalnum() or text[start - 1] in "_.'"):
        start -= 1
    return text[start].isdigit() and at + 1 < len(text) and text[at + 1].isalnum()


def blank_out(text):
    """The text with comments, literals and preprocessor lines replaced by spaces, line breaks kept,
    so that every brace left is code and every offset keeps its line."""
    out = []
    i, n = 0, len(text)
    at_line_start = True
    while i < n:
        c = text[i]
        if at_line_start and c == "#":
            # A preprocessor line, with its continuations.
            while i < n and text[i] != "\n":
                if text[i] == "\\" and i + 1 < n and text[i + 1] == "\n":
                    out.append(" \n")
                    i += 2
                    continue
                out.append(" ")
                i += 1
            continue
        if c == "\n":
            out.append(c)
            i += 1
            at_line_start = True
            continue
        if c in " \t":
            out.append(c)
            i += 1
            continue
        at_line_start = False
        if text.startswith("//", i):
            while i < n and text[i] != "\n":
                out.append(" ")
                i += 1
            continue
        if text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
            continue
        raw = re.match(r'(?:u8|u|U|L)?R"([^ ()\\\t\n]*)\(', text[i:i + 20])
        if raw and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            closing = ")" + raw.group(1) + '"'
            end = text.find(closing, i + raw.end())
            end = n if end < 0 else end + len(closing)
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
            continue
        if c in "\"'":
            # A digit separator (1'000'000) is no character literal.
            if c == "'" and in_number(text, i):
                out.append(" ")
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j = min(j + 1, n)
            out.append(c + " " * (j - i - 2) + c if j - i >= 2 else " " * (j - i))
            i = j
            continue
        out.append(c)
        i += 1
    return "".join(out)


def header_kind(header):
    """'function', 'scope' or 'initialiser' for the code before a brace at namespace or class scope,
    and the function's name."""
    header = " ".join(header.split())
    while True:
        label = ACCESS_LABEL.match(header)
        if not label:
            break
        header = header[label.end():].strip()
    if SCOPE_HEADER.match(header) or header in ("", "Q_OBJECT"):
        return "scope", None
    lambda_name = LAMBDA_NAME.search(header)
    if lambda_name and "(" in header[lambda_name.end():]:
        return "function", lambda_name.group(1)
    depth, first_parenthesis = 0, -1
    for k, c in enumerate(header):
        if c in "<":
            depth += 1
        elif c == ">" and depth > 0:
            depth -= 1
        elif c == "=" and depth == 0 and "operator" not in header[max(0, k - 12):k]:
            if first_parenthesis < 0:
                return "initialiser", None
        elif c == "(" and first_parenthesis < 0:
            first_parenthesis = k
    if first_parenthesis < 0:
        return "initialiser", None
    name = NAME_BEFORE_PARAMETERS.search(header[:first_parenthesis])
    return "function", re.sub(r"\s+", "", name.group(1)) if name else header[:first_parenthesis].strip()


def opens_member_initialiser(header):
    """Whether a brace after `header`, a constructor's head with its member initialisers, opens one
    of them (`watch_{this}`) rather than the body."""
    first = header.find("(")
    depth = 0
    for k in range(first, len(header)):
        depth += {"(": 1, ")": -1}.get(header[k], 0)
        if depth == 0:
            rest = header[k + 1:]
            return bool(re.match(r"\s*(?:noexcept\s*)?:(?!:)", rest)) and bool(re.search(r"[\w>]\s*$", header))
    return False


def functions_in(text):
    """(name, first line, last line) of each function defined in `text`."""
    code = blank_out(text)
    line_of = []
    line = 1
    for c in code:
        line_of.append(line)
        if c == "\n":
            line += 1
    found = []
    stack = []  # for each open brace: 'scope', 'initialiser' or ('function', name, first line)
    boundary = 0  # where the code before the next brace at this level starts
    i, n = 0, len(code)
    while i < n:
        c = code[i]
        inside = any(entry[0] in INSIDE for entry in stack)
        if c == "{":
            if inside:
                stack.append(("nested",))
            else:
                header = code[boundary:i]
                kind, name = header_kind(header)
                if kind == "function" and opens_member_initialiser(header):
                    stack.append(("member initialiser",))
                    i += 1
                    continue
                if kind == "function":
                    start = boundary + len(header) - len(header.lstrip())
                    # The function starts at the line of its name, not of an attribute or a label.
                    named = re.search(r"(?<![\w~])" + re.escape(name.split("::")[-1]) + r"\s*[(=]", header) if name else None
                    first = line_of[boundary + named.start()] if named else line_of[start]
                    stack.append(("function", name, first))
                else:
                    stack.append((kind,))
            boundary = i + 1
        elif c == "}":
            entry = stack.pop() if stack else ("scope",)
            if entry[0] == "function":
                found.append((entry[1], entry[2], line_of[i]))
            if entry[0] != "member initialiser" and not any(e[0] in INSIDE for e in stack):
                boundary = i + 1
        elif c == ";" and not inside:
            boundary = i + 1
        i += 1
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--limit", type=int, default=50)
    parser.add_argument("folders", nargs="+")
    args = parser.parse_args()
    over = []
    count = 0
    for folder in args.folders:
        for root, _, files in os.walk(folder):
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.join(root, name)
                with open(path, encoding="utf-8", errors="replace") as source:
                    text = source.read()
                for function, first, last in functions_in(text):
                    count += 1
                    length = last - first + 1
                    if length > args.limit:
                        over.append(f"{path}:{first}: {function} has {length} lines")
    if count == 0:
        print("no function found: is the folder right?", file=sys.stderr)
        return 2
    if over:
        print(f"Functions longer than {args.limit} lines ({len(over)}):")
        print("\n".join(sorted(over)))
        return 1
    print(f"No function of the {count} in {', '.join(args.folders)} is longer than {args.limit} lines.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
