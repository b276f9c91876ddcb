#pragma once
#include "Contexto.h"

#include <QString>

// The user of a test of the absence windows, in the working year 2023.
namespace ApoioFaltas {

inline void usuario(const QString &tipo, const QString &professor = QString())
{
    Contexto().reinicia();
    Contexto().AnoBase = 2023;
    Contexto().TipoUsuario = tipo;
    Contexto().ProfessorVinculado = professor;
}

} // namespace ApoioFaltas
