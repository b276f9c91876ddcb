/*
 * Works out which menus, entries and buttons the logged-in user loses, from the user type in the
 * context alone. The result starts empty and the branches only add restrictions, so an
 * administrator passes through with nothing removed. An operator, or an empty or unknown type,
 * matches neither branch and loses just "Configurações" and "Docência".
 */
#include "DireitosPrincipal.h"

#include "Contexto.h"

namespace {

QStringList textos(std::initializer_list<const char *> l)
{
    // The accented captions are UTF-8 literals; decoding them as Latin-1 would give text that
    // matches no caption.
    QStringList r;
    for (const char *t : l)
        r << QString::fromUtf8(t);
    return r;
}

// Builds a path below the office menu: {"Cálculo de Média Parcial"} becomes {"Secretaria  ",
// "Cálculo de Média Parcial"}. The two trailing spaces belong to the caption.
QStringList secretaria(std::initializer_list<const char *> caminho)
{
    return QStringList{QStringLiteral("Secretaria  ")} + textos(caminho);
}

} // namespace

DireitosMenu DireitosDoUsuario(const TContextoTrabalho &ctx)
{
    DireitosMenu d;
    if (!ctx.ehAdministrador())
        d.menusDesabilitados << QStringLiteral("Configurações");
    d.docencia = ctx.ehProfessor() || ctx.ehAdministrador() || ctx.ehDiretor();

    if (ctx.ehProfessor()) {
        d.menusDesabilitados << textos({"Cadastros", "Matrículas  ", "Grade Curricular", "Notas   ", "Secretaria  ",
                                        "Utilitários", "Configurações"});
        // Each inner list is one path, not a set of separate entries.
        d.entradasDesabilitadas = {textos({"Ocorrências", "Registro de Entrevista"}),
                                   textos({"Ocorrências", "Prontuário"}), secretaria({"Montar quadro de horários"})};
        d.botoesOcultos = textos({"Alunos", "Turmas", "Disciplinas", "Professores", "Matrículas", "Boletim", "Transporte",
                                  "Entrevista"});
    } else if (ctx.ehVisualizador() || ctx.ehDiretor()) {
        d.menusDesabilitados << textos({"Matrículas  ", "Grade Curricular", "Cadastros", "Ocorrências", "Notas   ",
                                        "Utilitários"});
        // The direction keeps the office's menu; a viewer only reads.
        if (ctx.ehVisualizador()) {
            d.menusDesabilitados << QStringLiteral("Secretaria  ");
            d.botoesDesabilitados << QStringLiteral("Ocorrências");
        }
        d.botoesDesabilitados << textos({"Entrevista", "Transporte", "Chamada", "Matrículas", "Conteúdo Programático",
                                         "Alunos", "Turmas", "Disciplinas", "Professores", "Notas"});
        // These matter for the direction, whose "Secretaria  " menu stays enabled; a viewer has
        // already lost the whole menu.
        d.entradasDesabilitadas = {secretaria({"Montar quadro de horários"}),
                                   secretaria({"Registro de alunos atrasados"}),
                                   secretaria({"Registro de Conteúdo Programático Aplicado"}),
                                   secretaria({"Carteirinha Estudantil"}),
                                   secretaria({"Limpar Tabelas para Resultado Final"}),
                                   secretaria({"Cálculo de Média Parcial"}),
                                   secretaria({"Transferência de Aluno", "Transfere Aluno"})};
    }
    return d;
}
