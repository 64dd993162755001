#include "data/TextLoader.h"

#include "data/DataError.h"

TextLoader::TextLoader() {
    throw DataError("There's no need to create an instance of this class. Use TextLoader.loadText instead.");
}
