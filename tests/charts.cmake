# Tests of the charts target.
