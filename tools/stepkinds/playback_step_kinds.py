#!/usr/bin/env python3
"""Writes the registry of playback step kinds: every class declared in the headers under the given
folders whose bases lead to GenericSwitcher::PlaybackStep and that declares no pure virtual
function, by the name PlaybackStep::GetStepName prints (demangled, with its namespaces). A kind that
another kind derives from and that no source file under the folders makes ("new NAME") is marked
as a base: only its subclasses can play.

    playback_step_kinds.py OUTPUT.cpp FOLDER...
"""

import os
import re
import sys

ROOT = "GenericSwitcher::PlaybackStep"
DECLARATION = re.compile(
    r"\b(namespace)\s+([A-Za-z_][\w:]*)\s*\{"
    r"|\b(?:class|struct)\s+([A-Za-z_]\w*)\s*(?:final\s*)?:\s*([^{;]+)\{"
    r"|[{}]")
MADE = re.compile(r"\bnew\s+([A-Za-z_][\w:]*)")
PURE = re.compile(r"\)\s*(?:const\s*)?(?:override\s*)?=\s*0\s*;")


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    return re.sub(r"//[^\n]*", " ", text)


def closing_brace(text, opening):
    depth = 0
    for index in range(opening, len(text)):
        if text[index] == "{":
            depth += 1
        elif text[index] == "}":
            depth -= 1
            if depth == 0:
                return index
    return len(text)


def declared_classes(text):
    """(qualified name, namespaces, base names, abstract) of each class defined in the text."""
    found = []
    # One entry per open brace: the namespace it opens, or None.
    scopes = []
    for match in DECLARATION.finditer(text):
        if match.group(1):
            scopes.append(match.group(2))
        elif match.group(3):
            namespaces = [scope for scope in scopes if scope]
            bases = []
            for base in match.group(4).split(","):
                words = base.replace("virtual", " ").split()
                if words and words[0] in ("public", "protected", "private"):
                    words = words[1:]
                if words:
                    bases.append(re.sub(r"<.*", "", words[0]))
            opening = match.end() - 1
            body = text[opening:closing_brace(text, opening)]
            name = "::".join(namespaces + [match.group(3)])
            found.append((name, namespaces, bases, PURE.search(body) is not None))
            scopes.append(None)
        elif match.group(0) == "{":
            scopes.append(None)
        elif scopes:
            scopes.pop()
    return found


def resolve(base, namespaces, known):
    """The qualified name a base written inside those namespaces stands for."""
    base = base.lstrip(":")
    for depth in range(len(namespaces), -1, -1):
        candidate = "::".join(namespaces[:depth] + [base])
        if candidate in known:
            return candidate
    return base


def main(arguments):
    if len(arguments) < 2:
        sys.stderr.write(__doc__)
        return 2
    output, folders = arguments[0], arguments[1:]
    classes = {}
    made = set()
    for folder in folders:
        for directory, _, files in sorted(os.walk(folder)):
            for file in sorted(files):
                if not file.endswith((".h", ".cpp")):
                    continue
                with open(os.path.join(directory, file), encoding="utf-8") as source:
                    text = strip_comments(source.read())
                made.update(name.split("::")[-1] for name in MADE.findall(text))
                if file.endswith(".h"):
                    for name, namespaces, bases, abstract in declared_classes(text):
                        classes[name] = (namespaces, bases, abstract)
    parents = {name: [resolve(base, namespaces, classes) for base in bases]
               for name, (namespaces, bases, _) in classes.items()}

    def is_step(name, seen=()):
        if name == ROOT:
            return True
        return name not in seen and any(is_step(parent, seen + (name,)) for parent in parents.get(name, []))

    kinds = sorted(name for name, (_, _, abstract) in classes.items() if name != ROOT and not abstract and is_step(name))
    derived_from = {parent for kind in kinds for parent in parents.get(kind, [])}
    bases = [kind for kind in kinds if kind in derived_from and kind.split("::")[-1] not in made]
    if not kinds:
        sys.stderr.write("playback_step_kinds.py: no playback step found under %s\n" % " ".join(folders))
        return 1
    lines = ["// Made by tools/stepkinds/playback_step_kinds.py from the headers at build time.",
             '#include "switcher/view/playback/PlaybackStepKinds.h"', "", "#include <cstring>", "", "namespace", "{",
             "const char* const NAMES[] = {"]
    lines += ['    "%s",' % kind for kind in kinds]
    lines += ["};", "", "// Kinds only their subclasses play.", "const char* const BASES[] = {"]
    lines += ['    "%s",' % kind for kind in bases]
    lines += ["};", "} // namespace", "",
              "int PlaybackStepKinds::GetCount() { return static_cast<int>(sizeof(NAMES) / sizeof(NAMES[0])); }", "",
              "const char* PlaybackStepKinds::GetName(int index)",
              "{", "    return index >= 0 && index < GetCount() ? NAMES[index] : nullptr;", "}", "",
              "bool PlaybackStepKinds::IsBase(const char* name)", "{",
              "    for (const char* base : BASES)", "    {",
              "        if (name != nullptr && std::strcmp(base, name) == 0)", "            return true;", "    }",
              "    return false;", "}", ""]
    text = "\n".join(lines)
    # Unchanged text keeps its time, so that nothing builds again for a header edit.
    if os.path.exists(output):
        with open(output, encoding="utf-8") as old:
            if old.read() == text:
                return 0
    os.makedirs(os.path.dirname(os.path.abspath(output)), exist_ok=True)
    with open(output, "w", encoding="utf-8") as new:
        new.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
