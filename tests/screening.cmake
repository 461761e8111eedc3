# Tests of the screening target.
