#include "models/Model.h"

// Placeholder until the reader lands: every file is refused and the model stays empty.
Status Model::LoadAse(Device*, const char*, const char*)
{
    ReleaseMesh();
    return E_FAIL;
}
