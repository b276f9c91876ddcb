#pragma once
#include <QDialog>
#include <QSqlDatabase>
#include <QString>

class QKeyEvent;

// Base of the choosers and entry windows of grade entry: they work on one connection (the
// shared one unless a test gives its own), and Enter moves to the next control (a focused
// button is pressed by it).
class JanelaEntrada : public QDialog
{
    Q_OBJECT
public:
    QString conexao() const { return m_conexao; }
    QSqlDatabase db() const { return QSqlDatabase::database(m_conexao, false); }

protected:
    JanelaEntrada(QWidget *pai, const QString &conexao);
    void keyPressEvent(QKeyEvent *e) override;

    QString m_conexao;
};
