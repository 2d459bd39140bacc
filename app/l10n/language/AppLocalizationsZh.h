/*
 * Chinese implementation of the text interface: each override returns a fixed literal and reads no
 * state, so the set can live as a single static object. isChinese() is true, which makes pick() on
 * this set return its second, Chinese argument.
 */
#pragma once

#include "l10n/AppLocalizations.h"

// The Chinese text set.
class AppLocalizationsZh final : public AppLocalizations
{
public:
    bool isChinese() const override { return true; }
    QString achievement() const override { return QStringLiteral("成绩"); }
    QString collect() const override { return QStringLiteral("收藏"); }
    QString date() const override { return QStringLiteral("日期"); }
    QString difficult() const override { return QStringLiteral("难"); }
    QString errorbtn() const override { return QStringLiteral("错题"); }
    QString examDetails() const override { return QStringLiteral("考试详情"); }
    QString examFrequency() const override { return QStringLiteral("考试次数"); }
    QString examIcon() const override { return QStringLiteral("图标技巧"); }
    QString gotIt() const override { return QStringLiteral("知道了"); }
    QString helpText() const override { return QStringLiteral("精选题库，助力冲分"); }
    QString highestScore() const override { return QStringLiteral("最高分"); }
    // Here the store-key word and the locale code that selects the set are both "zh".
    QString languageCode() const override { return QStringLiteral("zh"); }
    QString numBer() const override { return QStringLiteral("分"); }
    QString order() const override { return QStringLiteral("次"); }
    QString qualified() const override { return QStringLiteral("合格"); }
    QString remainingTime() const override { return QStringLiteral("剩余时间"); }
    // In this set score() returns the same literal as achievement().
    QString score() const override { return QStringLiteral("成绩"); }
    QString sequentialPractice() const override { return QStringLiteral("顺序练习"); }
    QString simulatedExam() const override { return QStringLiteral("模拟考试"); }
    QString simulatedYesExam() const override { return QStringLiteral("真实模拟考试"); }
    QString skill() const override { return QStringLiteral("技巧"); }
    QString subject() const override { return QStringLiteral("题"); }
    QString type() const override { return QStringLiteral("分类练习"); }
    QString unqualified() const override { return QStringLiteral("不合格"); }
    QString storeUnreadable() const override
    {
        // The single %1 after the full-width colon is filled by the caller with the place where
        // the unusable store was kept.
        return QStringLiteral("之前的学习进度无法读取，已重新开始记录。原文件已保留在：%1");
    }
    QString progressNotSaved() const override
    {
        // No placeholder; the caller shows this text as it is.
        return QStringLiteral("学习进度未能保存：数据文件夹无法写入（只读或磁盘已满）。可以写入后将自动保存。");
    }
    QString serverUnreachable() const override { return QStringLiteral("无法连接服务器"); }
    QString retry() const override { return QStringLiteral("重试"); }
    QString questionNotStored() const override { return QStringLiteral("这道题还没有下载，恢复连接后即可显示"); }
    QString offlineNotice() const override { return QStringLiteral("离线"); }
};
