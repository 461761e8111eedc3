# Tests of the analysis target.
