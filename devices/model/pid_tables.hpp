#pragma once
// Settings tables and coefficient groups of the PID loops that the КОРДА-53 and КОРДА-42 families
// share. They live in their own namespace beside the КОРДА-46 tables of the same names; a family
// brings them into its namespace with using-declarations.

#include "model/field_views.hpp"
#include "model/real.hpp"
#include "common/s11n/storage.hpp"
#include "common/tagged_enum.hpp"
#include "common/unit.hpp"

#include <utility>
#include <vector>

namespace kit::pid {

#define ORDIK_ENUM_TABLE                                   \
    using tag_type = default_tag_type;                     \
    using entry = tagged_enum_entry<value_type, tag_type>; \
    using range = std::pair<entry const*, entry const*>;   \
    static range all();

// The first row of each table is the default of a new loop.
struct regulator_valve_definition {
    enum value_type { diff = 0, open = 1, close = 2 };
    ORDIK_ENUM_TABLE
};
struct regulator_valve_ind_definition {
    enum value_type { open_proc, close_proc };
    ORDIK_ENUM_TABLE
};
struct regulator_type_definition {
    enum value_type { pi, pid };
    ORDIK_ENUM_TABLE
};
struct regulator_alg_definition {
    enum value_type { none, sa1, sa2, sa3 };
    ORDIK_ENUM_TABLE
};
struct regulator_value_definition {
    enum value_type { maxim, p001, p01, p1, p10, p100 };
    ORDIK_ENUM_TABLE
};
struct ratio_rever_definition {
    enum value_type { numer = 0, denom = 1 };
    ORDIK_ENUM_TABLE
};
struct valve_control_definition {
    enum value_type { manual, off, automatic };
    ORDIK_ENUM_TABLE
};

#undef ORDIK_ENUM_TABLE

// Coefficients of one group: Ko, Kp, Ti, Td.
struct coeff_group {
    real Ko = 1.f, Kp = 1.f, Ti = 10.f, Td = 0.f;

    // "Ko", "Kp", "Ti", "Td" as reals; a missing child keeps its value.
    void save(s11n::storage& node) const;
    void load(s11n::storage const& node);
    friend bool operator==(coeff_group const&, coeff_group const&) = default;

    // Every coefficient is a number: the record "Значение поля \"%s\" не является числом" under its
    // entry's caption, with the group's number («Группа коэффициентов 2: Кп»), for each that is not;
    // true when all are.
    bool check_finite(unsigned number, unit const& owner, unit::validator& v, int cause) const;
};

// Coefficients of the special algorithms: D1, D2, Ko, Kp, Ti.
struct alg_coeff_group {
    real D1 = 0.f, D2 = 0.f, Ko = 1.f, Kp = 1.f, Ti = 10.f;

    // "D1", "D2", "Ko", "Kp", "Ti" as reals; a missing child keeps its value.
    void save(s11n::storage& node) const;
    void load(s11n::storage const& node);
    friend bool operator==(alg_coeff_group const&, alg_coeff_group const&);

    // Every coefficient is a number: the record "Значение поля \"%s\" не является числом" under its
    // entry's caption for each that is not; true when all are.
    bool check_finite(unit const& owner, unit::validator& v, int cause) const;

    // The field list's entries, for tools that walk a unit's fields.
    static std::vector<kit::fields::entry_view<alg_coeff_group>> field_views();
};

} // namespace kit::pid
