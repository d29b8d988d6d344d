#pragma once

#include "platform/database/dbquery.h"

// Switches the grids of a query off for a long walk over its rows and on again however the
// walk ends (an exception included).
class ControlsOff {
public:
    explicit ControlsOff(Query &query) : m_query(query) { m_query.disableControls(); }
    ~ControlsOff() { m_query.enableControls(); }
    ControlsOff(const ControlsOff &) = delete;
    ControlsOff &operator=(const ControlsOff &) = delete;

private:
    Query &m_query;
};
