/*
 * Passes only lines whose first character after any whitespace is "[", using a PCRE2 pattern
 * compiled and JIT-compiled once in the constructor. Each passes() call reuses the match data and
 * the UTF-8 buffer in Impl, so one filter cannot serve two threads at once. Impl frees the code
 * and the match data when the filter is destroyed.
 */
#include "jobfile/settinglinefilter.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

struct SettingLineFilter::Impl {
    pcre2_code* code = nullptr;
    pcre2_match_data* match = nullptr;
    QByteArray utf8;

    ~Impl()
    {
        pcre2_match_data_free(match);
        pcre2_code_free(code);
    }
};

QString SettingLineFilter::pattern()
{
    // "\s" also matches a tab, so "\t[Key]" passes here, yet trimSpaces keeps the tab and the key
    // goes unrecognised. The caseless flag changes nothing for "[".
    return QStringLiteral("^\\s*\\[");
}

SettingLineFilter::SettingLineFilter() : impl_(std::make_unique<Impl>())
{
    const QByteArray p = pattern().toUtf8();
    int error = 0;
    PCRE2_SIZE offset = 0;
    // The length is passed, so the pattern needs no NUL terminator.
    impl_->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(p.constData()), size_t(p.size()), PCRE2_CASELESS,
                                &error, &offset, nullptr);
    // pcre2_match uses the JIT code when this succeeds and the interpreter otherwise.
    pcre2_jit_compile(impl_->code, PCRE2_JIT_COMPLETE);
    impl_->match = pcre2_match_data_create_from_pattern(impl_->code, nullptr);
}

SettingLineFilter::~SettingLineFilter() = default;

bool SettingLineFilter::passes(const QString& line)
{
    // The pattern needs a "[", so a line without one cannot match.
    if (!line.contains(QLatin1Char('[')))
        return false;
    // The buffer lives in Impl so that its allocation is reused from line to line.
    impl_->utf8 = line.toUtf8();
    const auto* text = reinterpret_cast<PCRE2_SPTR>(impl_->utf8.constData());
    return pcre2_match(impl_->code, text, size_t(impl_->utf8.size()), 0, 0, impl_->match, nullptr) > 0;
}
