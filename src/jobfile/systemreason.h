#pragma once
#include <QString>

// The system's reason for a failed read or write, to be set inside a sentence of ours: without the
// full stop that Windows' own texts end with ("File not found."), so the sentence ends with one.
QString systemReason(const QString& errorString);
