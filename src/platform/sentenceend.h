#pragma once
#include <QString>

// A text of the system's, such as an error's reason, set at the end of a sentence of ours: trimmed,
// and ending in one sentence-ending mark, its own where it has one (Windows' "File not found.", a
// Japanese Windows' "ファイルが見つかりません。", a Chinese one's "找不到文件。", "．", "!", "?") or
// else a full stop.
QString asSentenceEnd(const QString& text);
