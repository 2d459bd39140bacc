#!/usr/bin/env python3
"""Checks the non-question sample content against the content schema (README.md next door).

Covers licences.json, signs.json, videos.json, articles.json, notices.json and users.json with
the pictures, clips and pages they name: exact keys in schema order, value types, unique ids,
referenced files present, SVGs well-formed and self-contained, clips small H.264 MP4 files,
pages bilingual and free of scripts and outside resources, JSON stored pretty-printed.

Usage: check_media.py [CONTENT_DIR]   (default: the folder above this script)
Exit status 0 when everything holds, 1 otherwise; every fault is listed.
"""

import json
import os
import re
import struct
import sys
import xml.etree.ElementTree as ET
from html.parser import HTMLParser

SVG_NS = "{http://www.w3.org/2000/svg}"
XLINK_HREF = "{http://www.w3.org/1999/xlink}href"
MAX_CLIP_BYTES = 1024 * 1024
CLIP_SECONDS = (4.0, 6.0)
DATE_TIME = re.compile(r"^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}$")
ARABIC = re.compile(r"[\u0600-\u06FF]")
HAN = re.compile(r"[\u4E00-\u9FFF]")

LICENCE_KEYS = [
    ("id", int), ("cate", str), ("image", str), ("uy_title", str), ("zh_title", str), ("name", str),
    ("type", int), ("pass", int), ("uy_one_simplify", int), ("zh_one_simplify", int),
    ("uy_four_simplify", int), ("zh_four_simplify", int),
]
SIGN_TYPE_KEYS = [("id", int), ("uy_title", str), ("zh_title", str)]
SIGN_KEYS = [
    ("id", int), ("type", int), ("uy_title", str), ("zh_title", str), ("image", str), ("analysis_image", str),
    ("uy_content", str), ("zh_content", str),
]
VIDEO_KEYS = [
    ("id", int), ("subject", int), ("uy_title", str), ("zh_title", str), ("image", str),
    ("uy_content_title", str), ("zh_content_title", str), ("uy_content", str), ("zh_content", str),
    ("file", str), ("chapters", list),
]
CHAPTER_KEYS = [("id", int), ("uy_title", str), ("zh_title", str), ("image", str), ("order", int), ("file", str)]
ARTICLE_KEYS = [
    ("id", int), ("type", int), ("uy_title", str), ("zh_title", str), ("uy_sub_title", str),
    ("zh_sub_title", str), ("image", str), ("page", str), ("status", int), ("created_at", str),
    ("updated_at", str),
]
QR_KEYS = [("uy_title", str), ("zh_title", str), ("qr_text", str), ("uy_content", str), ("zh_content", str)]
NOTICE_KEYS = [("name", str), ("uy_notice", str), ("zh_notice", str)]
USER_KEYS = [
    ("id", int), ("nickname", str), ("avatarurl", str), ("unionid", str), ("openid", str), ("mp_openid", str),
    ("sign", str), ("phone", str), ("total", str), ("balance", str), ("withdrawal", str), ("agent", int),
    ("agent_type", int), ("dialer", int), ("admin", int), ("created_at", str), ("updated_at", str),
]

# picture folder -> the size every picture in it is drawn at
PICTURE_SIZES = {"licences": (180, 140), "signs": (200, 200), "videos": (320, 180), "articles": (200, 200),
                 "users": (200, 200)}
OWN_FOLDERS = ("licences", "signs", "videos", "articles", "users")


class Checker:
    def __init__(self, root):
        self.root = root
        self.faults = []
        self.referenced = set()
        self.stats = {}

    def fault(self, where, message):
        self.faults.append(f"{where}: {message}")

    # -- generic ---------------------------------------------------------------------------

    def load(self, name):
        path = os.path.join(self.root, name)
        try:
            with open(path, "rb") as f:
                raw = f.read()
        except OSError as e:
            self.fault(name, f"cannot be read ({e.strerror})")
            return None
        try:
            text = raw.decode("utf-8")
        except UnicodeDecodeError as e:
            self.fault(name, f"not valid UTF-8 at byte {e.start}")
            return None
        try:
            data = json.loads(text)
        except json.JSONDecodeError as e:
            self.fault(name, f"not valid JSON: {e}")
            return None
        if text != json.dumps(data, ensure_ascii=False, indent=2) + "\n":
            self.fault(name, "not stored pretty-printed (2-space indent, UTF-8 text, final newline)")
        return data

    def record(self, where, value, keys):
        """Checks that value is an object with exactly these keys, in this order, of these types."""
        if not isinstance(value, dict):
            self.fault(where, "must be an object")
            return False
        names = [k for k, _ in keys]
        if list(value.keys()) != names:
            self.fault(where, f"keys {list(value.keys())} differ from {names}")
        for key, kind in keys:
            if key not in value:
                continue
            v = value[key]
            # bool is an int in Python but a different JSON type
            if kind is int and (type(v) is not int):
                self.fault(where, f'"{key}" must be an integer, is {json.dumps(v, ensure_ascii=False)}')
            elif kind is not int and not isinstance(v, kind):
                self.fault(where, f'"{key}" must be {kind.__name__}, is {json.dumps(v, ensure_ascii=False)[:40]}')
        return True

    def bilingual(self, where, value, uy_key, zh_key):
        uy, zh = value.get(uy_key), value.get(zh_key)
        if isinstance(uy, str) and not ARABIC.search(uy):
            self.fault(where, f'"{uy_key}" holds no Uyghur text')
        if isinstance(zh, str) and not HAN.search(zh):
            self.fault(where, f'"{zh_key}" holds no Chinese text')

    def unique(self, where, ids):
        seen = set()
        for i in ids:
            if i in seen:
                self.fault(where, f"id {i} is used more than once")
            seen.add(i)

    def file(self, where, relative, allowed=None):
        """Checks a content path; returns the absolute path when the file exists."""
        if not isinstance(relative, str) or not relative:
            self.fault(where, "names no file")
            return None
        if relative.startswith("/") or ".." in relative.split("/") or "\\" in relative:
            self.fault(where, f'"{relative}" is not a plain path inside the content folder')
            return None
        if allowed and not relative.endswith(allowed):
            self.fault(where, f'"{relative}" should end with {" or ".join(allowed)}')
        path = os.path.join(self.root, relative)
        if not os.path.isfile(path):
            self.fault(where, f'"{relative}" does not exist')
            return None
        if relative in self.referenced:
            return path  # its content was checked where it was first named
        self.referenced.add(relative)
        if relative.endswith(".svg"):
            self.svg(relative)
        elif relative.endswith(".mp4"):
            self.clip(relative)
        return path

    # -- media -----------------------------------------------------------------------------

    def svg(self, relative):
        where = relative
        try:
            tree = ET.parse(os.path.join(self.root, relative))
        except ET.ParseError as e:
            self.fault(where, f"not well-formed XML: {e}")
            return
        root = tree.getroot()
        if root.tag != SVG_NS + "svg":
            self.fault(where, "root element is not an SVG <svg>")
            return
        folder = relative.split("/")[0]
        expected = PICTURE_SIZES.get(folder)
        if expected:
            want = f"0 0 {expected[0]} {expected[1]}"
            if root.get("viewBox") != want:
                self.fault(where, f'viewBox is "{root.get("viewBox")}", expected "{want}"')
        for element in root.iter():
            tag = element.tag.replace(SVG_NS, "")
            if tag in ("script", "foreignObject", "image", "style", "filter", "mask", "clipPath"):
                self.fault(where, f"uses <{tag}>, which the backend's SVG renderer cannot or must not draw")
            for attr in ("href", XLINK_HREF):
                ref = element.get(attr)
                if ref is not None and not ref.startswith("#"):
                    self.fault(where, f'refers to "{ref}" outside the file')
            for value in element.attrib.values():
                if "url(" in value and not re.search(r"url\(#", value):
                    self.fault(where, f'refers to "{value}" outside the file')

    def clip(self, relative):
        where = relative
        path = os.path.join(self.root, relative)
        size = os.path.getsize(path)
        if size >= MAX_CLIP_BYTES:
            self.fault(where, f"is {size} bytes, not under 1 MB")
        with open(path, "rb") as f:
            data = f.read()
        boxes = list(mp4_boxes(data, 0, len(data)))
        kinds = [b[0] for b in boxes]
        if not kinds or kinds[0] != b"ftyp":
            self.fault(where, "is not an MP4 file (no leading ftyp box)")
            return
        if b"moov" not in kinds or b"mdat" not in kinds:
            self.fault(where, "lacks its moov or mdat box")
            return
        if kinds.index(b"moov") > kinds.index(b"mdat"):
            self.fault(where, "index (moov) after the media data: not fast-start, players must fetch the end first")
        moov = next(b for b in boxes if b[0] == b"moov")
        duration = mp4_duration(data, moov)
        if duration is None:
            self.fault(where, "has no readable movie header")
        elif not CLIP_SECONDS[0] <= duration <= CLIP_SECONDS[1]:
            self.fault(where, f"lasts {duration:.2f} s, outside {CLIP_SECONDS[0]}-{CLIP_SECONDS[1]} s")
        if b"avc1" not in data[moov[1]:moov[2]]:
            self.fault(where, "has no H.264 (avc1) video track")

    def page(self, where, relative):
        path = self.file(where, relative, (".html",))
        if not path:
            return
        with open(path, encoding="utf-8") as f:
            text = f.read()
        parser = PageParser()
        parser.feed(text)
        parser.close()
        for problem in parser.problems:
            self.fault(relative, problem)
        if not parser.uyghur_section:
            self.fault(relative, 'has no section with dir="rtl" lang="ug"')
        if not parser.chinese_section:
            self.fault(relative, 'has no section with lang="zh-CN"')
        for ref in parser.references:
            if re.match(r"^[a-z][a-z0-9+.-]*:|^//", ref, re.I):
                self.fault(relative, f'loads "{ref}" from outside the content')
            elif not ref.startswith("#"):
                target = os.path.normpath(os.path.join(os.path.dirname(relative), ref)).replace(os.sep, "/")
                self.file(relative, target)

    # -- files -----------------------------------------------------------------------------

    def licences(self):
        data = self.load("licences.json")
        if data is None:
            return
        if not isinstance(data, dict) or list(data.keys()) != ["car", "license"]:
            self.fault("licences.json", 'must be an object with "car" and "license" lists')
            return
        ids, names = [], []
        for group, kind in (("car", 1), ("license", 2)):
            items = data[group]
            if not isinstance(items, list) or not items:
                self.fault("licences.json", f'"{group}" must be a non-empty list')
                continue
            for n, item in enumerate(items):
                where = f"licences.json {group}[{n}]"
                if not self.record(where, item, LICENCE_KEYS):
                    continue
                ids.append(item.get("id"))
                names.append(item.get("name"))
                self.bilingual(where, item, "uy_title", "zh_title")
                if item.get("type") != kind:
                    self.fault(where, f'"type" must be {kind} in "{group}"')
                if not (type(item.get("pass")) is int and 0 < item["pass"] <= 100):
                    self.fault(where, '"pass" must be a mark between 1 and 100')
                if not HAN.search(str(item.get("cate", ""))):
                    self.fault(where, '"cate" must be a Chinese category text')
                self.file(where, item.get("image"), (".svg",))
            self.stats[group] = len(items)
        self.unique("licences.json", ids)
        self.unique("licences.json (names)", names)

    def signs(self):
        data = self.load("signs.json")
        if data is None:
            return
        if not isinstance(data, dict) or list(data.keys()) != ["types", "icons"]:
            self.fault("signs.json", 'must be an object with "types" and "icons" lists')
            return
        type_ids = []
        for n, t in enumerate(data["types"]):
            where = f"signs.json types[{n}]"
            if self.record(where, t, SIGN_TYPE_KEYS):
                type_ids.append(t.get("id"))
                self.bilingual(where, t, "uy_title", "zh_title")
        self.unique("signs.json types", type_ids)
        per_type = {t: 0 for t in type_ids}
        icon_ids = []
        for n, icon in enumerate(data["icons"]):
            where = f"signs.json icons[{n}]"
            if not self.record(where, icon, SIGN_KEYS):
                continue
            icon_ids.append(icon.get("id"))
            self.bilingual(where, icon, "uy_title", "zh_title")
            self.bilingual(where, icon, "uy_content", "zh_content")
            if icon.get("type") not in per_type:
                self.fault(where, f'"type" {icon.get("type")} names no sign group')
            else:
                per_type[icon["type"]] += 1
            self.file(where, icon.get("image"), (".svg",))
            if icon.get("analysis_image"):
                self.file(where, icon["analysis_image"], (".svg",))
        self.unique("signs.json icons", icon_ids)
        for t, count in per_type.items():
            if count == 0:
                self.fault("signs.json", f"sign group {t} has no signs")
        self.stats["sign groups"] = len(type_ids)
        self.stats["signs"] = len(icon_ids)

    def videos(self):
        data = self.load("videos.json")
        if data is None:
            return
        if not isinstance(data, list) or not data:
            self.fault("videos.json", "must be a non-empty list")
            return
        video_ids, chapter_ids = [], []
        for n, video in enumerate(data):
            where = f"videos.json [{n}]"
            if not self.record(where, video, VIDEO_KEYS):
                continue
            video_ids.append(video.get("id"))
            self.bilingual(where, video, "uy_title", "zh_title")
            self.bilingual(where, video, "uy_content_title", "zh_content_title")
            self.bilingual(where, video, "uy_content", "zh_content")
            if video.get("subject") not in (2, 3):
                self.fault(where, '"subject" must be 2 or 3')
            self.file(where, video.get("image"), (".svg",))
            self.file(where, video.get("file"), (".mp4",))
            chapters = video.get("chapters") if isinstance(video.get("chapters"), list) else []
            if not chapters:
                self.fault(where, "has no chapters")
            orders = []
            for k, chapter in enumerate(chapters):
                cwhere = f"{where} chapters[{k}]"
                if not self.record(cwhere, chapter, CHAPTER_KEYS):
                    continue
                chapter_ids.append(chapter.get("id"))
                orders.append(chapter.get("order"))
                self.bilingual(cwhere, chapter, "uy_title", "zh_title")
                self.file(cwhere, chapter.get("image"), (".svg",))
                self.file(cwhere, chapter.get("file"), (".mp4",))
            if orders != list(range(1, len(chapters) + 1)):
                self.fault(where, f'chapter "order" values {orders} do not run 1..{len(chapters)}')
        self.unique("videos.json", video_ids)
        # chapters are fetched by id alone ("video_url?id="), so their ids are unique across videos
        self.unique("videos.json chapters", chapter_ids)
        self.stats["videos"] = len(video_ids)
        self.stats["chapters"] = len(chapter_ids)

    def articles(self):
        data = self.load("articles.json")
        if data is None:
            return
        if not isinstance(data, list) or not data:
            self.fault("articles.json", "must be a non-empty list")
            return
        ids = []
        kinds = {1: 0, 2: 0}
        for n, article in enumerate(data):
            where = f"articles.json [{n}]"
            if not self.record(where, article, ARTICLE_KEYS):
                continue
            ids.append(article.get("id"))
            self.bilingual(where, article, "uy_title", "zh_title")
            self.bilingual(where, article, "uy_sub_title", "zh_sub_title")
            if article.get("type") not in kinds:
                self.fault(where, '"type" must be 1 (skill) or 2 (user manual)')
            else:
                kinds[article["type"]] += 1
            for key in ("created_at", "updated_at"):
                if not DATE_TIME.match(str(article.get(key, ""))):
                    self.fault(where, f'"{key}" must read YYYY-MM-DD hh:mm:ss')
            self.file(where, article.get("image"), (".svg",))
            self.page(where, article.get("page"))
        self.unique("articles.json", ids)
        self.stats["skill articles"] = kinds[1]
        self.stats["manual entries"] = kinds[2]

    def qr_codes(self, where, items, at_least):
        if not isinstance(items, list) or len(items) < at_least:
            self.fault(where, f"must list at least {at_least} QR entries")
            return
        for n, item in enumerate(items):
            qwhere = f"{where}[{n}]"
            if not self.record(qwhere, item, QR_KEYS):
                continue
            self.bilingual(qwhere, item, "uy_title", "zh_title")
            self.bilingual(qwhere, item, "uy_content", "zh_content")
            if not re.match(r"^https://[A-Za-z0-9.-]+/\S*$", str(item.get("qr_text", ""))):
                self.fault(qwhere, '"qr_text" must be an https address')

    def notices(self):
        data = self.load("notices.json")
        if data is None:
            return
        if not isinstance(data, dict) or list(data.keys()) != ["about", "agent", "customer", "home_qr_code"]:
            self.fault("notices.json", 'must be an object with "about", "agent", "customer", "home_qr_code"')
            return
        if self.record("notices.json about", data["about"], [("uy_notice", str), ("zh_notice", str)]):
            self.bilingual("notices.json about", data["about"], "uy_notice", "zh_notice")
            for key in ("uy_notice", "zh_notice"):
                self.fragment(f"notices.json about {key}", data["about"].get(key))
        for page in ("agent", "customer"):
            where = f"notices.json {page}"
            if not self.record(where, data[page], [("notice", dict), ("qr_code", list)]):
                continue
            notice = data[page].get("notice")
            if self.record(f"{where} notice", notice, NOTICE_KEYS):
                self.bilingual(f"{where} notice", notice, "uy_notice", "zh_notice")
                for key in ("uy_notice", "zh_notice"):
                    self.fragment(f"{where} notice {key}", notice.get(key))
            self.qr_codes(f"{where} qr_code", data[page].get("qr_code"), 2)
        self.qr_codes("notices.json home_qr_code", data["home_qr_code"], 3)

    def fragment(self, where, text):
        if not isinstance(text, str):
            return
        parser = PageParser(fragment=True)
        parser.feed(text)
        parser.close()
        for problem in parser.problems:
            self.fault(where, problem)
        if parser.references:
            self.fault(where, f"loads {parser.references}; notices carry text only")

    def users(self):
        data = self.load("users.json")
        if data is None:
            return
        if not isinstance(data, dict) or list(data.keys()) != ["user"]:
            self.fault("users.json", 'must be an object with the one key "user"')
            return
        if self.record("users.json user", data["user"], USER_KEYS):
            self.file("users.json user", data["user"].get("avatarurl"), (".svg",))
            if not data["user"].get("unionid"):
                self.fault("users.json user", '"unionid" must not be empty')

    def orphans(self):
        """Files in the content folders of this checker that no content file names."""
        for folder in OWN_FOLDERS:
            base = os.path.join(self.root, folder)
            if not os.path.isdir(base):
                continue
            for name in sorted(os.listdir(base)):
                relative = f"{folder}/{name}"
                if relative not in self.referenced:
                    self.fault(relative, "is named by no content file")

    def run(self):
        self.licences()
        self.signs()
        self.videos()
        self.articles()
        self.notices()
        self.users()
        self.orphans()
        return self.faults


class PageParser(HTMLParser):
    """Collects what a page loads and whether it carries both language sections."""

    VOID = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source", "track", "wbr"}

    def __init__(self, fragment=False):
        super().__init__(convert_charrefs=True)
        self.fragment = fragment
        self.stack = []
        self.problems = []
        self.references = []
        self.uyghur_section = False
        self.chinese_section = False
        self.seen_doctype = False

    def handle_decl(self, decl):
        self.seen_doctype = decl.lower() == "doctype html"

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag in ("script", "iframe", "object", "embed", "form"):
            self.problems.append(f"contains <{tag}>")
        for name, value in attrs:
            if name.startswith("on"):
                self.problems.append(f"has the script attribute {name}")
            if name in ("src", "href", "poster", "srcset") and value:
                self.references.append(value)
        if tag == "link":
            self.problems.append("links an outside resource")
        if a.get("dir") == "rtl" and a.get("lang") == "ug":
            self.uyghur_section = True
        if a.get("lang") == "zh-CN":
            self.chinese_section = True
        if tag not in self.VOID:
            self.stack.append(tag)

    def handle_endtag(self, tag):
        if tag in self.VOID:
            return
        if not self.stack or self.stack[-1] != tag:
            self.problems.append(f"</{tag}> does not close the open <{self.stack[-1] if self.stack else '-'}>")
            if tag in self.stack:
                while self.stack and self.stack.pop() != tag:
                    pass
            return
        self.stack.pop()

    def handle_data(self, data):
        if "url(" in data and re.search(r"url\((?!#)", data):
            self.references.append(data[data.index("url("):][:60])

    def close(self):
        super().close()
        if self.stack:
            self.problems.append(f"leaves <{'>, <'.join(self.stack)}> open")
        if not self.fragment and not self.seen_doctype:
            self.problems.append("lacks <!DOCTYPE html>")


def mp4_boxes(data, start, end):
    """Yields (type, payload start, box end) of the boxes between start and end."""
    pos = start
    while pos + 8 <= end:
        size, kind = struct.unpack(">I4s", data[pos:pos + 8])
        header = 8
        if size == 1:
            if pos + 16 > end:
                return
            size = struct.unpack(">Q", data[pos + 8:pos + 16])[0]
            header = 16
        elif size == 0:
            size = end - pos
        if size < header or pos + size > end:
            return
        yield kind, pos + header, pos + size
        pos += size


def mp4_duration(data, moov):
    for kind, start, end in mp4_boxes(data, moov[1], moov[2]):
        if kind != b"mvhd":
            continue
        version = data[start]
        if version == 1:
            timescale, duration = struct.unpack(">IQ", data[start + 20:start + 32])
        else:
            timescale, duration = struct.unpack(">II", data[start + 12:start + 20])
        return duration / timescale if timescale else None
    return None


def sizes(root):
    lines = []
    for folder in OWN_FOLDERS:
        base = os.path.join(root, folder)
        if not os.path.isdir(base):
            continue
        by_kind = {}
        for name in os.listdir(base):
            ext = os.path.splitext(name)[1]
            count, total = by_kind.get(ext, (0, 0))
            by_kind[ext] = (count + 1, total + os.path.getsize(os.path.join(base, name)))
        for ext, (count, total) in sorted(by_kind.items()):
            lines.append(f"  {folder}/*{ext}: {count} files, {total / 1024:.1f} KiB")
    return lines


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    checker = Checker(root)
    faults = checker.run()
    for fault in faults:
        print(fault)
    summary = ", ".join(f"{v} {k}" for k, v in checker.stats.items())
    print(f"check_media: {summary}")
    print("\n".join(sizes(root)))
    if faults:
        print(f"check_media: {len(faults)} fault(s)")
        return 1
    print("check_media: all good")
    return 0


if __name__ == "__main__":
    sys.exit(main())
