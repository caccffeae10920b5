// The formula evaluator over any typed text.
#include "FuzzInput.h"

#include "core/Formula.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    double value = 0;
    k9::EvaluarFormula(k9fuzz::utf8(data, size), &value);
    return 0;
}
