#include "app/modules/team/team_feature.h"

Feature teamFeature()
{
    Feature feature;
    feature.name = QStringLiteral("team");
    return feature;
}
