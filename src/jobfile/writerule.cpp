/*
 * Applies a setting's write rule to decide whether its line goes into the job file. Only
 * UnlessEmpty and WithHTMLHelp depend on the job's values, read as a list for folder lists and as
 * text otherwise.
 */
#include "jobfile/writerule.h"

bool isWritten(const JobSettings& job, const FieldInfo& info)
{
    switch (info.written) {
    case WriteRule::Always:
        return true;
    case WriteRule::UnlessEmpty:
        return info.kind == FieldKind::FolderList ? !job.list(info.field).isEmpty() : !job.text(info.field).isEmpty();
    case WriteRule::WithHTMLHelp:
        return job.flag(Field::HTMLHelpOutput);
    case WriteRule::Never:
        return false;
    }
    return false;
}
