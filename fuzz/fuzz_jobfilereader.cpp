// Any bytes as a job file: read into a fresh job, then written back out as the writer would.
#include "job/appinfo.h"
#include "job/jobsettings.h"
#include "jobfile/jobfilereader.h"
#include "jobfile/jobfilewriter.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const AppInfo info = InitialiseSettings();
    JobSettings job;
    job.ResetJob();
    ApplyJobFileBytes(job, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)),
                      QStringLiteral("/opt/varnel"));
    const QString text = BuildJobFileText(job, info);
    return text.isEmpty() ? -1 : 0;
}
