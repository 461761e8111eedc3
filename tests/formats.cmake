# Tests of the formats target.
