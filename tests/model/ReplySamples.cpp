/*
 * Holds seven raw JSON texts, each a small successful backend reply for one kind of record: code
 * 200, message "success" and a data member shaped the way that record's reader expects. The record
 * tests parse them and apply remove and set operations to build variants that must still be read
 * or must be refused. Each list holds exactly one item, so pointers such as /data/car/0 or
 * /data/video_content/0 always reach a real object.
 */
#include "ReplySamples.h"

namespace kelvatra::test::samples {

// Home reply: licence types under "car" and "license", a QR list, and question totals under
// data.questions. The one "license" item has a null image. The pass and simplify fields are
// integers, so the tests can swap them for texts, fractions or out-of-range numbers.
const char* const HomeReply = R"({"code": 200, "message": "success", "data": {
  "car": [{"id": 7, "cate": "小型汽车", "image": "https://h/c1.png", "uy_title": "C1", "zh_title": "C1 小型汽车",
           "name": "C1", "type": 1, "pass": 90, "uy_one_simplify": 3, "zh_one_simplify": 4,
           "uy_four_simplify": 5, "zh_four_simplify": 6}],
  "qr_code": [{"uy_title": "u", "zh_title": "z", "image": "https://h/q.png", "uy_content": "uc", "zh_content": "zc"}],
  "license": [{"id": 21, "cate": "出租车", "image": null, "uy_title": "تاكسى", "zh_title": "出租车", "name": "TX",
               "type": 2, "pass": 80, "uy_one_simplify": 0, "zh_one_simplify": 0, "uy_four_simplify": 0,
               "zh_four_simplify": 0}],
  "questions": {"one": 1200, "four": 900}}})";
const char* const AgentReply = R"({"code": 200, "message": "success", "data": {
  "qr_code": [{"uy_title": "u", "zh_title": "z", "image": "https://h/q.png", "uy_content": "uc", "zh_content": "zc"}],
  "notice": {"name": "agent", "uy_notice": "<p>u</p>", "zh_notice": "<p>z</p>"}}})";
const char* const SignsReply = R"({"code": 200, "message": "success", "data": {
  "icon": [{"id": 1001, "uy_title": "u", "zh_title": "z", "image": "https://h/s.png", "analysis_image": "https://h/a.png",
            "uy_content": "uc", "zh_content": "zc"}],
  "type": [{"id": 1, "uy_title": "u", "zh_title": "z", "count": 1}]}})";
const char* const CategoriesReply = R"({"code": 200, "message": "success", "data": {
  "cate": [{"id": 3, "uy_title": "u", "zh_title": "z", "image": "https://h/c.png", "exam": [11, 12, 13]}]}})";
// Video reply with three parts under data: the video object, its chapter list video_content, and a
// user object. The user's money fields are texts such as "0.00", so a plain number there is the
// wrong type.
const char* const VideoReply = R"({"code": 200, "message": "success", "data": {
  "video": {"id": 1, "uy_title": "u", "zh_title": "z", "city": 0, "image": "https://h/v.png", "status": 1,
            "subject": 2, "trainer": 0, "agent_bili": 0, "trainer_bili": 0, "uy_content_title": "uct",
            "zh_content_title": "zct", "uy_content": "uc", "zh_content": "zc", "created_at": "2026-01-01 00:00:00",
            "updated_at": "2026-01-02 00:00:00", "order": 1, "url": "https://h/v.mp4"},
  "video_content": [{"id": 11, "uy_title": "u", "zh_title": "z", "image": "https://h/c.png", "order": 1}],
  "user": {"id": 5, "nickname": "n", "avatarurl": "https://h/a.png", "unionid": "un", "openid": "op",
           "mp_openid": "mp", "sign": "s", "phone": "138", "total": "0.00", "balance": "0.00", "withdrawal": "0.00",
           "agent": 0, "agent_type": 0, "dialer": 0, "admin": 0, "created_at": "c", "updated_at": "u"}}})";
// Unlike the object-shaped replies above, the movie and skill replies carry their list directly as
// data.
const char* const MoviesReply = R"({"code": 200, "message": "success", "data": [
  {"id": 1, "uy_title": "u", "zh_title": "z", "image": "https://h/v.png", "uy_content_title": "uct",
   "zh_content_title": "zct", "uy_content": "uc", "zh_content": "zc"}]})";
const char* const SkillsReply = R"({"code": 200, "message": "success", "data": [
  {"id": 1, "uy_title": "u", "zh_title": "z", "uy_sub_title": "us", "zh_sub_title": "zs", "image": "https://h/i.png",
   "url": "https://h/p.html", "status": 1, "type": 1, "created_at": "c", "updated_at": "u"}]})";

} // namespace kelvatra::test::samples
