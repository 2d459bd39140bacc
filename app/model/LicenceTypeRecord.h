#pragma once

#include "model/Json.h"

#include <QString>

#include <optional>

// The twelve fields shared by every licence-type record: an element of the home reply's "car" list
// (CarItemModel) or "license" list (LicenseItemModel), and the chosen type kept under store key "car"
// (CarModel). Code that accepts any licence type takes this base.
struct LicenceTypeRecord
{
    std::optional<qint64> id;     // sent as "car" in requests
    std::optional<QString> cate;  // category text, shown on the mock-exam result
    std::optional<QString> image; // address of its picture
    std::optional<QString> uyTitle;
    std::optional<QString> zhTitle;
    std::optional<QString> name; // first part of the progress and history store keys
    std::optional<qint64> type;
    std::optional<qint64> pass;           // passing score of the mock exam
    std::optional<qint64> uyOneSimplify;  // size of the difficult-question set, Uyghur, subject 1
    std::optional<qint64> zhOneSimplify;  // the same, Chinese, subject 1
    std::optional<qint64> uyFourSimplify; // the same, Uyghur, subject 4
    std::optional<qint64> zhFourSimplify; // the same, Chinese, subject 4

    bool operator==(const LicenceTypeRecord&) const = default;

    template <typename Fields, typename Self> static void describe(Fields& f, Self& self)
    {
        f.field("id", self.id);
        f.field("cate", self.cate);
        f.field("image", self.image);
        f.field("uy_title", self.uyTitle);
        f.field("zh_title", self.zhTitle);
        f.field("name", self.name);
        f.field("type", self.type);
        f.field("pass", self.pass);
        f.field("uy_one_simplify", self.uyOneSimplify);
        f.field("zh_one_simplify", self.zhOneSimplify);
        f.field("uy_four_simplify", self.uyFourSimplify);
        f.field("zh_four_simplify", self.zhFourSimplify);
    }
};
