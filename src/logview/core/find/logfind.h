#pragma once
#include "logview/core/document/logdocument.h"
#include "text/casefolding.h"

#include <atomic>
#include <memory>

// One Find: the next match after a place in the viewer's text, or the previous one before it,
// going round the end of the text once. Works on a copy of the document's parts (LogSnapshot), so
// it can run off the window's thread while the window goes on.
struct FindRequest {
    QString text;
    bool matchCase = false;
    bool backwards = false;
    TextPos from; // the caret going forwards; the start of the selection going backwards
    CaseFolding folding = CaseFolding::Standard; // the user's language's, without matchCase
};

struct FindResult {
    bool found = false;
    bool wrapped = false; // found only after going round the end (or the start) of the text
    TextPos start;
    TextPos end;
};

// Empty when `stop` is set meanwhile. Waits for the scan's verdict on the encoding.
FindResult findInLog(const LogSnapshot& log, const FindRequest& request, const std::atomic<bool>& stop);
