#ifndef VELTRANE_SITE_BEARING_H
#define VELTRANE_SITE_BEARING_H

// Directions on the site's axes, east and north.

struct Direction {
    double east;
    double north;
};

// The unit vector of a bearing in degrees clockwise from north, above -360
// and below 360 (a negative one counts back from north). The four points of the compass are exact, so that a receptor
// due east of a polar network's centre lies on the centre's y, and one due
// downwind of a stack on the plume's axis, not a few attometres off.
//   Bearing(90) == {1, 0}   Bearing(180) == {0, -1}
Direction Bearing(double degrees);

#endif
