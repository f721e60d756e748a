"""What a screen reader finds of the program's windows, through AT-SPI.

atspi_tree.py focused           the focused control: "role|name"
atspi_tree.py active            the name of the active window
atspi_tree.py where             the focused control and where its caret is:
                                "role|name|caret" (a time field's Tab goes
                                through its sections first)
atspi_tree.py window REGEX      every control of the program's windows whose
                                name matches: "role|name|text|checked", in
                                the tree's order
atspi_tree.py tr LANG CTX TEXT  TEXT as the program shows it in LANG (the
                                translation in resources/translations), for
                                the test to find captions by
"""
import os
import re
import sys
import xml.etree.ElementTree as ET


def translated(lang, context, text):
    if lang in ("", "en", "C"):
        return text
    ts = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "translations",
                      "tavrincal_%s.ts" % lang)
    for ctx in ET.parse(ts).getroot().iter("context"):
        if ctx.findtext("name") != context:
            continue
        for m in ctx.iter("message"):
            if m.findtext("source") == text:
                return m.findtext("translation") or text
    return text


def program():
    import pyatspi
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "TavrinCal":
            return app
    return None


def walk(acc):
    yield acc
    for child in acc:
        if child is not None:
            yield from walk(child)


def line(acc, with_text):
    import pyatspi
    fields = [acc.getRoleName(), acc.name or ""]
    if with_text:
        text = ""
        try:
            t = acc.queryText()
            text = t.getText(0, -1)
        except Exception:
            pass
        fields.append(text.replace("\n", " "))
        fields.append("checked" if acc.getState().contains(pyatspi.STATE_CHECKED) else "")
    return "|".join(fields)


def main():
    if sys.argv[1] == "tr":
        print(translated(sys.argv[2], sys.argv[3], sys.argv[4]))
        return 0
    import pyatspi
    app = program()
    if app is None:
        return 1
    if sys.argv[1] in ("focused", "where"):
        # In the active window: the others keep a focused control of their own.
        for top in app:
            if top is None or not top.getState().contains(pyatspi.STATE_ACTIVE):
                continue
            for acc in walk(top):
                if acc.getState().contains(pyatspi.STATE_FOCUSED):
                    where = line(acc, False)
                    if sys.argv[1] == "where":
                        caret = ""
                        try:
                            t = acc.queryText()
                            caret = "%d %s" % (t.caretOffset, t.getSelection(0) if t.getNSelections() else "")
                        except Exception:
                            pass
                        where += "|" + caret
                    print(where)
                    return 0
        return 1
    if sys.argv[1] == "active":
        for top in app:
            if top is not None and top.getState().contains(pyatspi.STATE_ACTIVE):
                print(top.name or "")
                return 0
        return 1
    if sys.argv[1] == "window":
        wanted = re.compile(sys.argv[2])
        found = False
        for top in app:
            if top is not None and wanted.search(top.name or ""):
                found = True
                for acc in walk(top):
                    if acc.getRoleName() not in ("filler", "scroll bar"):
                        print(line(acc, True))
        return 0 if found else 1
    return 2


sys.exit(main())
