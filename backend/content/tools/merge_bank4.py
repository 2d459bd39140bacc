#!/usr/bin/env python3
"""Merges the subject 4 question batches (questions/src4/batch-*.json) into questions/subject4.json.

Usage: merge_bank4.py [CONTENT_DIR]   (default: the folder above this script)

The bank is written in small hand-edited batches so that a reviewer can read one topic at a
time; the served file is always regenerated from them, never edited by hand. Questions are
ordered by key and their keys put in the order the backend and the reviewers expect. The
merge refuses to write a bank with an obvious fault (see problems()); check_bank.py does the
full check afterwards.
"""

import json
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

QUESTION_KEYS = ["key", "cate", "difficult", "type", "answer", "image", "zh", "uy"]
LANG_KEYS = ["id", "title", "options", "analysis"]
TRUE_FALSE = {"zh": ["正确", "错误"], "uy": ["توغرا", "خاتا"]}


def ordered(q):
    out = {k: q[k] for k in QUESTION_KEYS}
    for lang in ("zh", "uy"):
        out[lang] = {k: q[lang][k] for k in LANG_KEYS}
    return out


def problems(questions, categories, content_dir):
    found = []
    seen = set()
    for q in questions:
        key = q["key"]
        n = 2 if q["type"] == 3 else 4
        number = int(key.split("-")[1])
        if q["cate"] not in categories:
            found.append(f"{key}: unknown category {q['cate']}")
        if q["type"] not in (1, 2, 3):
            found.append(f"{key}: bad type {q['type']}")
        ans = q["answer"]
        if ans != sorted(set(ans)) or any(a < 0 or a >= n for a in ans):
            found.append(f"{key}: bad answer {ans}")
        if (q["type"] == 2) != (len(ans) >= 2):
            found.append(f"{key}: answer count does not fit type {q['type']}")
        for lang, prefix in (("zh", 1), ("uy", 2)):
            lq = q[lang]
            if lq["id"] != prefix * 100000 + 40000 + number:
                found.append(f"{key}.{lang}: id {lq['id']} does not match the key")
            if lq["id"] in seen:
                found.append(f"{key}.{lang}: duplicate id {lq['id']}")
            seen.add(lq["id"])
            if len(lq["options"]) != n or len(set(lq["options"])) != n:
                found.append(f"{key}.{lang}: needs {n} distinct options")
            if q["type"] == 3 and lq["options"] != TRUE_FALSE[lang]:
                found.append(f"{key}.{lang}: true/false options must be {TRUE_FALSE[lang]}")
            if not lq["title"].strip() or not lq["analysis"].strip():
                found.append(f"{key}.{lang}: empty title or analysis")
        if q["image"]:
            try:
                ET.parse(content_dir / q["image"])
            except (OSError, ET.ParseError) as e:
                found.append(f"{key}: picture {q['image']}: {e}")
    return found


def main():
    content_dir = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent
    qdir = content_dir / "questions"
    categories = {c["id"] for c in json.loads((qdir / "categories4.json").read_text(encoding="utf-8"))}
    questions = []
    for batch in sorted((qdir / "src4").glob("batch-*.json")):
        questions.extend(json.loads(batch.read_text(encoding="utf-8")))
    questions = sorted((ordered(q) for q in questions), key=lambda q: q["key"])
    keys = [q["key"] for q in questions]
    found = problems(questions, categories, content_dir)
    found += [f"{k}: duplicate key" for k in sorted({k for k in keys if keys.count(k) > 1})]
    if found:
        print("\n".join(found), file=sys.stderr)
        return 1
    text = json.dumps(questions, ensure_ascii=False, indent=2) + "\n"
    (qdir / "subject4.json").write_text(text, encoding="utf-8")
    print(f"subject4.json: {len(questions)} questions")
    return 0


if __name__ == "__main__":
    sys.exit(main())
