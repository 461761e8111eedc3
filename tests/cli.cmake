# Tests of the cli target.
