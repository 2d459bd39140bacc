#!/usr/bin/env python3
"""Checks a subject's question bank and its categories before the backend serves them.

Usage: check_bank.py [--content-dir DIR] [--subject 1|4]

Exits 1 and lists every problem found, so a broken bank is caught here instead of as a
half-loaded list in the app. On success prints the counts a reviewer wants to see.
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
CATEGORY_KEYS = ["id", "uy_title", "zh_title", "image"]
TRUE_FALSE = {"zh": ["正确", "错误"], "uy": ["توغرا", "خاتا"]}

# Letters that look like Uyghur ones but belong to Arabic, Persian or Urdu orthography;
# they break search and shaping with Uyghur fonts.
FOREIGN_ARABIC = {
    "\u0647": "Arabic heh (use \u06be or \u06d5)",
    "\u06cc": "Farsi yeh (use \u064a or \u0649)",
    "\u06a9": "keheh (use \u0643)",
    "\u0629": "teh marbuta",
    "\u0643\u0651": "shadda",
    "\u06c1": "heh goal",
    "\u0660": "Arabic-Indic digit",
}
FOREIGN_RANGES = [(0x064B, 0x0652, "Arabic vowel mark"), (0x0660, 0x0669, "Arabic-Indic digit"),
                  (0x06F0, 0x06F9, "Persian digit")]

# Elements Qt's SVG renderer (SVG Tiny) cannot draw or that would pull in outside resources.
SVG_FORBIDDEN = {"marker", "clipPath", "mask", "filter", "style", "image", "foreignObject", "script", "text",
                 "pattern"}


class Report:
    def __init__(self):
        self.errors = []

    def error(self, where, message):
        self.errors.append(f"{where}: {message}")


def load_json(path, report):
    try:
        raw = path.read_bytes()
    except OSError as e:
        report.error(path.name, f"cannot read: {e}")
        return None
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as e:
        report.error(path.name, f"not UTF-8: {e}")
        return None
    try:
        data = json.loads(text)
    except json.JSONDecodeError as e:
        report.error(path.name, f"invalid JSON: {e}")
        return None
    expected = json.dumps(data, ensure_ascii=False, indent=2) + "\n"
    if text != expected:
        report.error(path.name, "not pretty-printed with 2 spaces, unescaped UTF-8 and a final newline")
    return data


def check_svg(content_dir, rel, where, report):
    if not isinstance(rel, str) or not rel.endswith(".svg"):
        report.error(where, f"picture {rel!r} is not an .svg path")
        return
    path = (content_dir / rel).resolve()
    if content_dir.resolve() not in path.parents:
        report.error(where, f"picture {rel!r} leaves the content folder")
        return
    if not path.is_file():
        report.error(where, f"picture {rel} does not exist")
        return
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as e:
        report.error(where, f"picture {rel} is not XML: {e}")
        return
    if root.tag != "{http://www.w3.org/2000/svg}svg":
        report.error(where, f"picture {rel} has root {root.tag}, not svg")
    if not root.get("viewBox"):
        report.error(where, f"picture {rel} has no viewBox")
    for el in root.iter():
        local = el.tag.rsplit("}", 1)[-1]
        if local in SVG_FORBIDDEN:
            report.error(where, f"picture {rel} uses <{local}>")
        for name, value in el.attrib.items():
            if name.endswith("href") and not value.startswith("#"):
                report.error(where, f"picture {rel} refers outside itself: {value}")
            if "url(" in value and not re.fullmatch(r"url\(#[\w-]+\)", value.strip()):
                report.error(where, f"picture {rel} refers outside itself: {value}")


def has_cjk(text):
    return any("\u4e00" <= ch <= "\u9fff" for ch in text)


def has_arabic(text):
    return any("\u0600" <= ch <= "\u06ff" for ch in text)


def check_text(lang, text, where, report):
    if not isinstance(text, str) or not text.strip():
        report.error(where, "empty text")
        return
    if text != text.strip():
        report.error(where, "leading or trailing white space")
    if lang == "zh":
        if not has_cjk(text) and not re.fullmatch(r"[\d\s.,%/A-Za-z-]+", text):
            report.error(where, f"Chinese text without Chinese characters: {text!r}")
        if has_arabic(text):
            report.error(where, "Chinese text contains Arabic script")
    else:
        if not has_arabic(text) and not re.fullmatch(r"[\d\s.,%/A-Za-z-]+", text):
            report.error(where, f"Uyghur text without Arabic script: {text!r}")
        if has_cjk(text):
            report.error(where, "Uyghur text contains Chinese characters")
        for bad, why in FOREIGN_ARABIC.items():
            if bad in text:
                report.error(where, f"Uyghur text uses {why}")
        for ch in text:
            for lo, hi, why in FOREIGN_RANGES:
                if lo <= ord(ch) <= hi:
                    report.error(where, f"Uyghur text uses {why} U+{ord(ch):04X}")
        if unicodedata.normalize("NFC", text) != text:
            report.error(where, "Uyghur text is not NFC")
        # A vowel that starts a word is written with a leading hamza in Uyghur.
        for word in re.findall(r"[\u0600-\u06ff]+", text):
            if word[0] in "\u0627\u06d5\u0648\u06c7\u06c6\u06c8\u06d0\u0649" and len(word) > 1:
                report.error(where, f"word {word!r} starts with a bare vowel (missing \u0626)")


def check_categories(content_dir, subject, report):
    path = content_dir / "questions" / f"categories{subject}.json"
    data = load_json(path, report)
    if data is None:
        return {}
    if not isinstance(data, list) or not data:
        report.error(path.name, "must be a non-empty array")
        return {}
    ids = {}
    for i, cat in enumerate(data):
        where = f"{path.name}[{i}]"
        if not isinstance(cat, dict):
            report.error(where, "not an object")
            continue
        if list(cat.keys()) != CATEGORY_KEYS:
            report.error(where, f"keys {list(cat.keys())}, expected {CATEGORY_KEYS}")
        cid = cat.get("id")
        if not isinstance(cid, int) or isinstance(cid, bool) or not (subject * 100 < cid < subject * 100 + 100):
            report.error(where, f"id {cid!r} outside {subject}01..{subject}99")
        elif cid in ids:
            report.error(where, f"duplicate id {cid}")
        else:
            ids[cid] = cat
        check_text("zh", cat.get("zh_title"), where + ".zh_title", report)
        check_text("uy", cat.get("uy_title"), where + ".uy_title", report)
        check_svg(content_dir, cat.get("image"), where, report)
    return ids


def check_questions(content_dir, subject, categories, report):
    path = content_dir / "questions" / f"subject{subject}.json"
    data = load_json(path, report)
    if data is None:
        return []
    if not isinstance(data, list) or not data:
        report.error(path.name, "must be a non-empty array")
        return []
    allowed_types = {1, 3} if subject == 1 else {1, 2, 3}
    keys, ids = set(), set()
    good = []
    for i, q in enumerate(data):
        where = f"{path.name}[{i}]"
        if not isinstance(q, dict):
            report.error(where, "not an object")
            continue
        where = f"{path.name}[{i}] {q.get('key')}"
        if list(q.keys()) != QUESTION_KEYS:
            report.error(where, f"keys {list(q.keys())}, expected {QUESTION_KEYS}")
            continue
        key = q["key"]
        if not isinstance(key, str) or not re.fullmatch(rf"s{subject}-\d{{3}}", key):
            report.error(where, f"key {key!r} is not s{subject}-NNN")
        elif key in keys:
            report.error(where, "duplicate key")
        keys.add(key)
        if q["cate"] not in categories:
            report.error(where, f"category {q['cate']!r} is not in categories{subject}.json")
        if not isinstance(q["difficult"], bool):
            report.error(where, "difficult must be true or false")
        qtype = q["type"]
        if qtype not in allowed_types or isinstance(qtype, bool):
            report.error(where, f"type {qtype!r} not allowed in subject {subject}")
            continue
        n_options = 2 if qtype == 3 else 4
        answer = q["answer"]
        if (not isinstance(answer, list) or not answer
                or any(not isinstance(a, int) or isinstance(a, bool) for a in answer)):
            report.error(where, f"answer {answer!r} is not a list of indexes")
        else:
            if any(a < 0 or a >= n_options for a in answer):
                report.error(where, f"answer {answer} out of range 0..{n_options - 1}")
            if len(set(answer)) != len(answer) or answer != sorted(answer):
                report.error(where, f"answer {answer} must be ascending without repeats")
            if qtype in (1, 3) and len(answer) != 1:
                report.error(where, "single choice and true/false need exactly one answer")
            if qtype == 2 and len(answer) < 2:
                report.error(where, "multiple choice needs two or more answers")
        if q["image"] != "":
            if not isinstance(q["image"], str) or not q["image"].startswith(f"questions/s{subject}-"):
                report.error(where, f"picture {q['image']!r} must be questions/s{subject}-*.svg")
            check_svg(content_dir, q["image"], where, report)
        lang_ids = {}
        for lang, prefix in (("zh", 1), ("uy", 2)):
            lq = q[lang]
            lw = f"{where}.{lang}"
            if not isinstance(lq, dict) or list(lq.keys()) != LANG_KEYS:
                report.error(lw, f"must be an object with keys {LANG_KEYS}")
                continue
            qid = lq["id"]
            lo = prefix * 100000 + subject * 10000
            if not isinstance(qid, int) or isinstance(qid, bool) or not (lo < qid < lo + 10000):
                report.error(lw, f"id {qid!r} outside {lo + 1}..{lo + 9999}")
            elif qid in ids:
                report.error(lw, f"duplicate id {qid}")
            else:
                ids.add(qid)
                lang_ids[lang] = qid
            check_text(lang, lq["title"], lw + ".title", report)
            check_text(lang, lq["analysis"], lw + ".analysis", report)
            options = lq["options"]
            if not isinstance(options, list) or len(options) != n_options:
                report.error(lw, f"needs exactly {n_options} options")
                continue
            for j, opt in enumerate(options):
                check_text(lang, opt, f"{lw}.options[{j}]", report)
            if len(set(options)) != len(options):
                report.error(lw, "repeated option")
            if qtype == 3 and options != TRUE_FALSE[lang]:
                report.error(lw, f"true/false options must be {TRUE_FALSE[lang]}")
        if len(lang_ids) == 2 and lang_ids["uy"] - lang_ids["zh"] != 100000:
            report.error(where, "Chinese and Uyghur ids must share their suffix")
        if len(lang_ids) == 2 and key in keys and re.fullmatch(rf"s{subject}-\d{{3}}", str(key)):
            if lang_ids["zh"] % 10000 != int(key[-3:]):
                report.error(where, "key number and id suffix differ")
        good.append(q)
    return good


def summary(questions, categories):
    lines = [f"questions: {len(questions)}"]
    types = Counter(q["type"] for q in questions)
    lines.append("per type: " + ", ".join(f"type {t}: {n}" for t, n in sorted(types.items())))
    per_cat = Counter(q["cate"] for q in questions)
    lines.append("per category: " + ", ".join(f"{c}: {per_cat.get(c, 0)}" for c in sorted(categories)))
    lines.append(f"with picture: {sum(1 for q in questions if q['image'])}")
    lines.append(f"difficult: {sum(1 for q in questions if q['difficult'] is True)}")
    for t in sorted(types):
        pos = Counter(q["answer"][0] for q in questions if q["type"] == t and q["answer"])
        lines.append(f"right option of type {t}: " + ", ".join(f"{chr(65 + k)}: {n}" for k, n in sorted(pos.items())))
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--content-dir", type=Path, default=Path(__file__).resolve().parent.parent)
    parser.add_argument("--subject", type=int, choices=(1, 4), default=1)
    args = parser.parse_args()
    report = Report()
    categories = check_categories(args.content_dir, args.subject, report)
    questions = check_questions(args.content_dir, args.subject, categories, report)
    unused = sorted(set(categories) - {q["cate"] for q in questions})
    if questions and unused:
        report.error(f"categories{args.subject}.json", f"categories without questions: {unused}")
    if report.errors:
        for e in report.errors:
            print(e, file=sys.stderr)
        print(f"{len(report.errors)} problem(s)", file=sys.stderr)
        return 1
    print(summary(questions, categories))
    return 0


if __name__ == "__main__":
    sys.exit(main())
