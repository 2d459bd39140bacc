/*
 * Builds the small static HTML pages shown on the phone. page() fills one template with a Uyghur
 * title and text shown right-to-left, followed by the Chinese title and text. The two public
 * functions supply the texts for a success and for a refused code.
 */
#include "ScanPage.h"

namespace kelvatra::backend {

namespace {

QByteArray page(const char* zhTitle, const char* uyTitle, const char* zhText, const char* uyText)
{
    // The arguments are inserted as raw UTF-8 without escaping, so they must be fixed texts
    // without markup, like the literals below.
    QByteArray html;
    // The Chinese title also serves as the document's <title>; the page is declared zh-CN, with
    // the Uyghur parts marked lang="ug".
    html.append("<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head><meta charset=\"utf-8\">"
                "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>")
        .append(zhTitle)
        .append("</title>\n<style>body{font-family:sans-serif;margin:2em;text-align:center}"
                "p{font-size:1.2em}</style></head>\n<body>\n<h1 lang=\"ug\" dir=\"rtl\">")
        .append(uyTitle)
        .append("</h1>\n<p lang=\"ug\" dir=\"rtl\">")
        .append(uyText)
        .append("</p>\n<h1>")
        .append(zhTitle)
        .append("</h1>\n<p>")
        .append(zhText)
        .append("</p>\n</body>\n</html>\n");
    return html;
}

} // namespace

QByteArray ScanPage::loggedIn()
{
    return page("登录成功", "كىرىش مۇۋەپپەقىيەتلىك بولدى", "电脑上的登录已确认，请返回电脑继续学习。",
                "كومپيۇتېردىكى كىرىش جەزملەشتى، كومپيۇتېرغا قايتىپ ئۆگىنىشنى داۋاملاشتۇرۇڭ.");
}

QByteArray ScanPage::refused()
{
    return page("二维码无效", "ئىككى ئۆلچەملىك كود ئىناۋەتسىز", "请在电脑上刷新二维码后重新扫描。",
                "كومپيۇتېردا كودنى يېڭىلاپ قايتا سىكاننېرلاڭ.");
}

} // namespace kelvatra::backend
