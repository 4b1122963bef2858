// Compiled as part of the tax arithmetic, this must build: the tax layer sees itself and the model.
#include "model/LineCatalogue.h"
#include "tax/TaxOnIncome.h"
