// View Log.
#include "app/mainform.h"

#include "logview/widgets/logviewerdialog.h"
#include "run/enginecodepage.h"

void MainForm::ViewLog()
{
    // Opens the log at the path built from the current texts, using the engine's code page.
    LogViewerDialog dialog(logFilePath(), engineCodePage(services().programFolder), this);
    dialog.exec();
}
