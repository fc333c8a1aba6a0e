#!/usr/bin/env python3
"""No include in src/ runs from a lower layer to a higher one.

The layers and what each may include follow the library arrows of the design:

    shell                           -> documents/widgets, sorting/widgets, platform/pane, platform/qt
    documents/widgets               -> documents, rtf/reader, platform/pane, platform/qt
    sorting/widgets                 -> sorting, platform/pane, platform/qt
    rtf/writer                      -> rtf/reader
    documents, sorting, rtf/reader  -> platform (interfaces only)
    platform/pane                   -> platform/qt, platform
    platform/qt                     -> platform, Qt Widgets

An include may reach anything its layer links, directly or through the layers
it links. The core (documents, sorting, rtf/reader, rtf/writer and the platform
interfaces) sees no QtGui or QtWidgets header; which module a Qt header
belongs to is read from the Qt headers folder given with --qt-headers.

    LayerDirection.py --src SRC --qt-headers QT6_INCLUDE_DIR
    LayerDirection.py --self-check --qt-headers QT6_INCLUDE_DIR
"""

import argparse
import os
import re
import sys
import tempfile

# Most specific first: a file belongs to the first folder its path starts with.
# The staging pane is widget code of the documents layer.
LAYER_OF_FOLDER = [
    ("shell", "shell"),
    ("documents/widgets", "documents/widgets"),
    ("documents", "documents"),
    ("sorting/widgets", "sorting/widgets"),
    ("sorting", "sorting"),
    ("rtf/reader", "rtf/reader"),
    ("rtf/writer", "rtf/writer"),
    ("platform/qt", "platform/qt"),
    ("platform/pane", "platform/pane"),  # the list panes, on platform/qt
    ("platform", "platform"),
]

# What each layer links, directly (the arrows above; the list panes sit on
# the desktop services: platform/pane -> platform/qt).
LINKS = {
    "shell": {"documents/widgets", "sorting/widgets", "platform/pane", "platform/qt"},
    "documents/widgets": {"documents", "rtf/reader", "platform/pane", "platform/qt"},
    "sorting/widgets": {"sorting", "platform/pane", "platform/qt"},
    "rtf/writer": {"rtf/reader"},
    "documents": {"platform"},
    "sorting": {"platform"},
    "rtf/reader": {"platform"},
    "platform/qt": {"platform"},
    "platform/pane": {"platform", "platform/qt"},
    "platform": set(),
}

# Layers that link QtCore at most.
CORE = {"documents", "sorting", "rtf/reader", "rtf/writer", "platform"}

# Lines that break the rules today and are being mended elsewhere:
# (file under src/, the include as written) -> why it is still there.
KNOWN_EXCEPTIONS = {}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def reachable(layer):
    seen = {layer}
    todo = [layer]
    while todo:
        for linked in LINKS[todo.pop()]:
            if linked not in seen:
                seen.add(linked)
                todo.append(linked)
    return seen


def layer_of(path):
    """The layer of a path relative to src/, or None outside the layers."""
    for folder, layer in LAYER_OF_FOLDER:
        if path.startswith(folder + "/"):
            return layer
    return None


def qt_module_headers(qt_headers):
    modules = {}
    for module in ("QtGui", "QtWidgets"):
        folder = os.path.join(qt_headers, module)
        if not os.path.isdir(folder):
            sys.exit(f"no Qt headers in {folder}")
        modules[module] = set(os.listdir(folder))
    return modules


def qt_module_of(header, modules):
    prefix = header.split("/", 1)[0]
    if "/" in header and prefix in modules:
        return prefix
    for module, headers in modules.items():
        if header in headers:
            return module
    return None


def resolve(src, including_dir, header):
    """A quoted include as the compiler finds it: beside the file, then under src/."""
    for base in (including_dir, src):
        candidate = os.path.normpath(os.path.join(base, header))
        if os.path.isfile(candidate):
            return os.path.relpath(candidate, src).replace(os.sep, "/")
    return None


def violations(src, modules):
    found = []
    for root, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith((".h", ".hpp", ".cpp", ".mm")):
                continue
            path = os.path.join(root, name)
            relative = os.path.relpath(path, src).replace(os.sep, "/")
            layer = layer_of(relative)
            if layer is None:
                continue
            allowed = reachable(layer)
            with open(path, encoding="utf-8", errors="replace") as text:
                for number, line in enumerate(text, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    quoted, header = match.group(1) == '"', match.group(2)
                    why = None
                    target = resolve(src, root, header) if quoted else None
                    if target:
                        target_layer = layer_of(target)
                        if target_layer and target_layer not in allowed:
                            why = f"{target_layer}, which {layer} may not include"
                    elif layer in CORE:
                        module = qt_module_of(header, modules)
                        if module:
                            why = f"{module}, which the core ({layer}) may not include"
                    if why:
                        found.append((relative, number, header, why))
    return found


def check(src, modules):
    found = violations(src, modules)
    failed = False
    excused = set()
    for relative, number, header, why in found:
        key = (relative, header)
        if key in KNOWN_EXCEPTIONS:
            excused.add(key)
            print(f"src/{relative}:{number}: known: includes {header} ({why}): {KNOWN_EXCEPTIONS[key]}")
            continue
        failed = True
        print(f"src/{relative}:{number}: includes {header}: {why}")
    for relative, header in sorted(set(KNOWN_EXCEPTIONS) - excused):
        failed = True
        print(f"src/{relative}: no longer includes {header}: remove it from KNOWN_EXCEPTIONS")
    if not failed:
        print(f"every include in {src} runs down the layers ({len(excused)} known exceptions)")
    return 1 if failed else 0


# (file, include line, whether it breaks a rule): one case or more per rule.
SELF_CHECK_CASES = [
    ("platform/Clipboard.h", '#include "documents/ListText.h"', True),
    ("platform/qt/QtDialogs.cpp", '#include "shell/App.h"', True),
    ("platform/pane/ListPane.cpp", '#include "sorting/SortList.h"', True),
    ("platform/Clipboard.h", '#include "rtf/reader/RTFReader.h"', True),
    ("platform/Clipboard.h", '#include "platform/qt/QtDialogs.h"', True),
    ("platform/qt/QtDialogs.cpp", '#include "platform/pane/ListPane.h"', True),
    ("platform/pane/ListPane.cpp", '#include "platform/qt/QtDialogs.h"', False),
    ("sorting/SortList.cpp", '#include "sorting/widgets/CustomSwitch.h"', True),
    ("documents/ListText.cpp", '#include "documents/widgets/ListDocuments.h"', True),
    ("rtf/writer/RTFWriter.cpp", '#include "shell/App.h"', True),
    ("documents/ListText.cpp", "#include <QTextDocument>", True),
    ("rtf/reader/RTFReader.cpp", "#include <QtWidgets/QWidget>", True),
    ("sorting/SortList.cpp", "#include <QPainter>", True),
    ("sorting/SortList.cpp", "#include <QString>", False),
    ("documents/ListText.cpp", '#include "platform/qt/QtDialogs.h"', True),
    ("documents/ListText.cpp", '#include "platform/pane/ListPane.h"', True),
    ("documents/ListText.cpp", '#include "platform/Clipboard.h"', False),
    ("rtf/reader/RTFReader.cpp", '#include "rtf/writer/RTFWriter.h"', True),
    ("rtf/writer/RTFWriter.cpp", '#include "rtf/reader/RTFReader.h"', False),
    ("sorting/SortList.cpp", '#include "documents/ListText.h"', True),
    ("sorting/widgets/CustomSwitch.cpp", '#include "rtf/reader/RTFReader.h"', True),
    ("documents/ListText.cpp", '#include "shell/App.h"', True),
    ("documents/widgets/ListDocuments.cpp", '#include "sorting/widgets/CustomSwitch.h"', True),
    ("documents/widgets/ListDocuments.cpp", '#include "shell/App.h"', True),
    ("documents/widgets/staging/StagingPane.cpp", "#include <QTextDocument>", False),
    ("documents/widgets/ListDocuments.cpp", '#include "documents/widgets/staging/StagingPane.h"', False),
    ("documents/widgets/ListDocuments.cpp", '#include "rtf/reader/RTFReader.h"', False),
    ("shell/App.cpp", '#include "documents/widgets/staging/StagingPane.h"', False),
    ("shell/App.cpp", '#include "sorting/SortList.h"', False),
    ("shell/App.cpp", "#include <QWidget>", False),
    ("sorting/SortList.cpp", '#include "SortList.h"', False),
    ("platform/pane/ListPane.cpp", '#include "../../shell/App.h"', True),
]

HEADERS = {
    "documents/ListText.h", "documents/widgets/ListDocuments.h", "documents/widgets/staging/StagingPane.h",
    "platform/Clipboard.h", "platform/pane/ListPane.h", "platform/qt/QtDialogs.h", "rtf/reader/RTFReader.h",
    "rtf/writer/RTFWriter.h", "shell/App.h", "sorting/SortList.h", "sorting/widgets/CustomSwitch.h",
}


def self_check(modules):
    """The rules on a small tree of their own, one include per case."""
    wrong = 0
    for file, include, breaks in SELF_CHECK_CASES:
        with tempfile.TemporaryDirectory() as src:
            for header in HEADERS:
                os.makedirs(os.path.join(src, os.path.dirname(header)), exist_ok=True)
                open(os.path.join(src, header), "w").close()
            os.makedirs(os.path.join(src, os.path.dirname(file)), exist_ok=True)
            with open(os.path.join(src, file), "w") as text:
                text.write("// a file\n" + include + "\n")
            found = violations(src, modules)
            named = [(f, n) for f, n, _, _ in found]
            expected = [(file, 2)] if breaks else []
            if named != expected:
                wrong += 1
                print(f"{file}: {include}: expected {expected}, found {found}")
    print(f"{len(SELF_CHECK_CASES) - wrong} of {len(SELF_CHECK_CASES)} cases as expected")
    return 1 if wrong else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--src", help="the source folder (src/)")
    parser.add_argument("--qt-headers", required=True, help="Qt's include folder, holding QtGui/ and QtWidgets/")
    parser.add_argument("--self-check", action="store_true", help="check the rules on cases of their own")
    args = parser.parse_args()
    modules = qt_module_headers(args.qt_headers)
    if args.self_check:
        return self_check(modules)
    if not args.src:
        parser.error("--src is needed")
    return check(os.path.abspath(args.src), modules)


if __name__ == "__main__":
    sys.exit(main())
