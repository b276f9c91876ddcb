#pragma once
#include <QList>
#include <algorithm>

// The median of the times of paired runs.
inline double mediana(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}
