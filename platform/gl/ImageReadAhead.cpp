/*
 * Runs one background thread that spreads the files over parallel workers, which prefetch into the
 * shared cache until a stop is requested.
 */
#include "platform/gl/ImageReadAhead.h"

#include <utility>

#include "core/ParallelEach.h"

void ImageReadAhead::Start(std::vector<std::string> aFiles)
{
    m_Thread.Join();
    m_Thread.Start([pCache = m_pCache, aFiles = std::move(aFiles)](const StopToken& stop) {
        ParallelEach(aFiles.size(), DefaultParallelThreads(), [&](size_t i) {
            // Tested per file, so a stop skips the files not yet begun.
            if (!stop.StopRequested()) {
                pCache->Prefetch(aFiles[i].c_str());
            }
        });
    });
}
