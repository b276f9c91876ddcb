#pragma once
#include <QStringList>

// The twenty yes/no answers of the student table ("S" yes, "N" no), which the schema
// corrections and the student's sheets keep to those two letters. The three-way answer of
// the family support ("semapoio") is not one of them.
const QStringList &ColunasSimNaoAluno();
