#pragma once
#include <QByteArray>
#include <QString>
#include <memory>

// The reader's line filter: a line takes part when the pattern "^\s*\[" (ignoring case) matches it,
// that is when its first character that is not white space is "[". The expression is compiled once
// per file instead of once per line: building it anew for every line of a 10,000-line file costs
// more than all the rest of reading it.
class SettingLineFilter {
public:
    SettingLineFilter();
    ~SettingLineFilter();
    SettingLineFilter(const SettingLineFilter&) = delete;
    SettingLineFilter& operator=(const SettingLineFilter&) = delete;

    static QString pattern();
    bool passes(const QString& line);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
