#!/usr/bin/env python3
"""Merges the hand-written question batches of one subject into its bank file.

Usage: merge_bank.py SUBJECT [--content-dir DIR]

Questions are written in small files questions/srcN/batch-*.json (each a JSON array of
question records) so that a batch can be reviewed on its own. This tool reads them in name
order, checks every record and, only when nothing is wrong, writes questions/subjectN.json
sorted by key, with the keys in the order the backend documents, pretty-printed with two
spaces. Problems are listed and the bank is left untouched, so a half-broken bank never
replaces a good one.
"""

import argparse
import json
import re
import sys
import unicodedata
import xml.etree.ElementTree as ET
from collections import Counter
from pathlib import Path

QUESTION_KEYS = ["key", "cate", "difficult", "type", "answer", "image", "zh", "uy"]
LANG_KEYS = ["id", "title", "options", "analysis"]
LANG_PREFIX = {"zh": 1, "uy": 2}
TRUE_FALSE = {"zh": ["正确", "错误"], "uy": ["توغرا", "خاتا"]}
# Letters of Arabic/Persian orthography that look like Uyghur ones but break Uyghur search and shaping.
FOREIGN_LETTERS = {"\u0647": "Arabic heh", "\u06cc": "Farsi yeh", "\u06a9": "keheh", "\u0629": "teh marbuta",
                   "\u06c1": "heh goal"}
UYGHUR_VOWELS = "\u0627\u06d5\u0648\u06c7\u06c6\u06c8\u06d0\u0649"
SVG_NS = "{http://www.w3.org/2000/svg}"
SVG_FORBIDDEN = {"marker", "clipPath", "mask", "filter", "style", "image", "foreignObject", "script", "text",
                 "pattern"}


def check_svg(content_dir, rel, where, errors):
    path = (content_dir / rel).resolve()
    if content_dir.resolve() not in path.parents or not rel.endswith(".svg"):
        errors.append(f"{where}: picture {rel!r} is not an .svg inside the content folder")
        return
    if not path.is_file():
        errors.append(f"{where}: picture {rel} does not exist")
        return
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as e:
        errors.append(f"{where}: picture {rel} is not XML: {e}")
        return
    if root.tag != SVG_NS + "svg" or not root.get("viewBox"):
        errors.append(f"{where}: picture {rel} is not an svg element with a viewBox")
    for el in root.iter():
        if el.tag.rsplit("}", 1)[-1] in SVG_FORBIDDEN:
            errors.append(f"{where}: picture {rel} uses <{el.tag.rsplit('}', 1)[-1]}>")
        for name, value in el.attrib.items():
            if (name.endswith("href") and not value.startswith("#")) or ("url(" in value and "url(#" not in value):
                errors.append(f"{where}: picture {rel} refers outside itself")


def check_text(lang, text, where, errors):
    if not isinstance(text, str) or not text.strip() or text != text.strip():
        errors.append(f"{where}: empty text or text with outer spaces")
        return
    plain = re.fullmatch(r"[\d\s.,%/A-Za-z-]+", text) is not None
    if lang == "zh":
        if not plain and not re.search(r"[\u4e00-\u9fff]", text):
            errors.append(f"{where}: Chinese text without Chinese characters")
        if re.search(r"[\u0600-\u06ff]", text):
            errors.append(f"{where}: Chinese text contains Arabic script")
        return
    if not plain and not re.search(r"[\u0600-\u06ff]", text):
        errors.append(f"{where}: Uyghur text without Arabic script")
    if re.search(r"[\u4e00-\u9fff]", text):
        errors.append(f"{where}: Uyghur text contains Chinese characters")
    for letter, name in FOREIGN_LETTERS.items():
        if letter in text:
            errors.append(f"{where}: Uyghur text uses {name}")
    if re.search(r"[\u064b-\u0652\u0660-\u0669\u06f0-\u06f9]", text):
        errors.append(f"{where}: Uyghur text uses vowel marks or Arabic-Indic digits")
    if unicodedata.normalize("NFC", text) != text:
        errors.append(f"{where}: Uyghur text is not NFC")
    for word in re.findall(r"[\u0600-\u06ff]+", text):
        if len(word) > 1 and word[0] in UYGHUR_VOWELS:
            errors.append(f"{where}: word {word!r} starts with a bare vowel (missing hamza)")


def load_categories(content_dir, subject, errors):
    path = content_dir / "questions" / f"categories{subject}.json"
    try:
        data = json.loads(path.read_text(encoding="utf-8"))
    except (OSError, ValueError) as e:
        errors.append(f"{path.name}: {e}")
        return {}
    cats = {}
    for i, cat in enumerate(data):
        where = f"{path.name}[{i}]"
        if list(cat) != ["id", "uy_title", "zh_title", "image"]:
            errors.append(f"{where}: keys {list(cat)}")
            continue
        if not isinstance(cat["id"], int) or not subject * 100 < cat["id"] < subject * 100 + 100 or cat["id"] in cats:
            errors.append(f"{where}: bad or repeated id {cat['id']!r}")
        cats[cat["id"]] = cat
        check_text("zh", cat["zh_title"], where, errors)
        check_text("uy", cat["uy_title"], where, errors)
        check_svg(content_dir, cat["image"], where, errors)
    return cats


def check_question(q, subject, cats, content_dir, seen_ids, errors, where):
    if not isinstance(q, dict) or set(q) != set(QUESTION_KEYS):
        errors.append(f"{where}: keys must be exactly {QUESTION_KEYS}")
        return None
    match = re.fullmatch(rf"s{subject}-(\d{{3}})", str(q["key"]))
    if not match:
        errors.append(f"{where}: key {q['key']!r} is not s{subject}-NNN")
        return None
    number = int(match.group(1))
    if q["cate"] not in cats:
        errors.append(f"{where}: category {q['cate']!r} unknown")
    if not isinstance(q["difficult"], bool):
        errors.append(f"{where}: difficult must be true or false")
    qtype = q["type"]
    if qtype not in ({1, 3} if subject == 1 else {1, 2, 3}) or isinstance(qtype, bool):
        errors.append(f"{where}: type {qtype!r} not allowed")
        return None
    n_options = 2 if qtype == 3 else 4
    answer = q["answer"]
    if (not isinstance(answer, list) or not answer or answer != sorted(set(answer))
            or any(not isinstance(a, int) or isinstance(a, bool) or not 0 <= a < n_options for a in answer)
            or (qtype == 2) != (len(answer) > 1)):
        errors.append(f"{where}: answer {answer!r} does not fit type {qtype}")
    if q["image"] != "":
        if not isinstance(q["image"], str) or not q["image"].startswith(f"questions/s{subject}-"):
            errors.append(f"{where}: picture {q['image']!r} must be questions/s{subject}-*.svg")
        else:
            check_svg(content_dir, q["image"], where, errors)
    out = {k: q[k] for k in QUESTION_KEYS}
    for lang, prefix in LANG_PREFIX.items():
        lq, lw = q[lang], f"{where}.{lang}"
        if not isinstance(lq, dict) or set(lq) != set(LANG_KEYS):
            errors.append(f"{lw}: must hold exactly {LANG_KEYS}")
            continue
        expected = prefix * 100000 + subject * 10000 + number
        if lq["id"] != expected:
            errors.append(f"{lw}: id {lq['id']!r}, expected {expected}")
        elif lq["id"] in seen_ids:
            errors.append(f"{lw}: duplicate id {lq['id']}")
        seen_ids.add(lq["id"])
        check_text(lang, lq["title"], lw + ".title", errors)
        check_text(lang, lq["analysis"], lw + ".analysis", errors)
        options = lq["options"]
        if not isinstance(options, list) or len(options) != n_options or len(set(map(str, options))) != n_options:
            errors.append(f"{lw}: needs {n_options} different options")
            continue
        for j, opt in enumerate(options):
            check_text(lang, opt, f"{lw}.options[{j}]", errors)
        if qtype == 3 and options != TRUE_FALSE[lang]:
            errors.append(f"{lw}: true/false options must be {TRUE_FALSE[lang]}")
        out[lang] = {k: lq[k] for k in LANG_KEYS}
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("subject", type=int, choices=(1, 4))
    parser.add_argument("--content-dir", type=Path, default=Path(__file__).resolve().parent.parent)
    args = parser.parse_args()
    subject, content_dir = args.subject, args.content_dir
    errors = []
    cats = load_categories(content_dir, subject, errors)
    batches = sorted((content_dir / "questions" / f"src{subject}").glob("batch-*.json"))
    if not batches:
        errors.append(f"no batches in questions/src{subject}")
    questions, keys, seen_ids = [], set(), set()
    for batch in batches:
        try:
            data = json.loads(batch.read_bytes().decode("utf-8"))
        except (UnicodeDecodeError, ValueError) as e:
            errors.append(f"{batch.name}: {e}")
            continue
        if not isinstance(data, list):
            errors.append(f"{batch.name}: not a JSON array")
            continue
        for i, q in enumerate(data):
            where = f"{batch.name}[{i}] {q.get('key') if isinstance(q, dict) else ''}"
            checked = check_question(q, subject, cats, content_dir, seen_ids, errors, where)
            if checked is None:
                continue
            if checked["key"] in keys:
                errors.append(f"{where}: duplicate key")
            keys.add(checked["key"])
            questions.append(checked)
    unused = sorted(set(cats) - {q["cate"] for q in questions})
    if unused:
        errors.append(f"categories without questions: {unused}")
    if errors:
        print("\n".join(errors), file=sys.stderr)
        print(f"{len(errors)} problem(s); subject{subject}.json left unchanged", file=sys.stderr)
        return 1
    questions.sort(key=lambda q: q["key"])
    out = content_dir / "questions" / f"subject{subject}.json"
    out.write_text(json.dumps(questions, ensure_ascii=False, indent=2) + "\n", encoding="utf-8")
    per_cat = Counter(q["cate"] for q in questions)
    print(f"wrote {out.name}: {len(questions)} questions from {len(batches)} batches")
    print("per type:", dict(sorted(Counter(q["type"] for q in questions).items())))
    print("per category:", {c: per_cat.get(c, 0) for c in sorted(cats)})
    print("with picture:", sum(1 for q in questions if q["image"]), " difficult:",
          sum(1 for q in questions if q["difficult"]))
    for t in sorted({q["type"] for q in questions}):
        print(f"right option of type {t}:",
              dict(sorted(Counter(q["answer"][0] for q in questions if q["type"] == t).items())))
    return 0


if __name__ == "__main__":
    sys.exit(main())
