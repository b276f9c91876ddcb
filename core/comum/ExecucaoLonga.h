#pragma once
#include "Janela.h"
#include "Progresso.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

class JanelaEspera;
class QWidget;

// A long run (processing, recounts, results, clearing, copies) while it lasts:
// the wait window shows its message and progress and keeps the other windows from taking
// input; the buttons of the window that started it are disabled. One run of a name at a
// time: starting it again while it is under way does nothing. Started by a window built on
// TJanela, it is that window's run: the window does not close until it ends, and no second
// run of the window starts meanwhile; started inside a run of its window, it is part of it.
//
//   ExecucaoLonga execucao(QStringLiteral("ProcessaGrade"), this, {BtProcessar, BtFechar});
//   if (!execucao.iniciada()) return;
//   const auto r = ProcessaGradeTurma(db, ano, turma, execucao.progresso());
class ExecucaoLonga
{
public:
    ExecucaoLonga(const QString &nome, QWidget *dono, const QList<QWidget *> &botoes = {},
                  const QString &mensagem = QString());
    ~ExecucaoLonga();
    ExecucaoLonga(const ExecucaoLonga &) = delete;
    ExecucaoLonga &operator=(const ExecucaoLonga &) = delete;

    // False when a run of that name, or a run of its window, was already under way (nothing
    // was shown or disabled).
    bool iniciada() const { return m_iniciada; }
    // The routine's progress into the wait window's message line and bar, and then into
    // 'tambem' (a window's own progress bar) when given.
    Progresso progresso(Progresso tambem = {}) const;

    // Lets Escape (or "Cancelar") in the wait window ask the run to stop; the run looks at
    // interrompida() between its steps and says that it stopped.
    void permiteInterromper();
    bool interrompida() const;
    // For a routine that takes an Interrupcao: lets the run be stopped (permiteInterromper) and
    // answers whether it was, after handling the keys pressed meanwhile.
    //
    //   const auto r = AtualizaFaltas(db, ano, execucao.progresso(), execucao.interrupcao());
    //   if (r.interrompida) Mensagens::avisa(...);
    Interrupcao interrupcao();

    static bool emAndamento(const QString &nome);

private:
    QString m_nome;
    bool m_iniciada = false;
    std::unique_ptr<JanelaEspera> m_espera;
    QList<QPointer<QWidget>> m_desabilitados;
    std::optional<TJanela::Execucao> m_daJanela;
};
