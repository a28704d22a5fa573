#pragma once

#include "core/json/json_fields.h"

// A corpus that cannot be read or does not follow its format. The message is
// French and ready to show after "Erreur : ".
class ContentError : public jsonfields::JsonFormatError {
public:
    using jsonfields::JsonFormatError::JsonFormatError;
};
