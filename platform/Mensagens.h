#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// Every message box and question of both programs goes through here, so a test can
// read the exact text shown and answer "Sim" or "Não".
namespace Mensagens {

enum class Tipo { Informacao, Aviso, Erro, Pergunta };

void informa(const QString &texto, QWidget *pai = nullptr);
void avisa(const QString &texto, QWidget *pai = nullptr);
void erro(const QString &texto, QWidget *pai = nullptr);
// Yes/No question with the buttons "Sim" and "Não"; true for "Sim".
bool pergunta(const QString &texto, QWidget *pai = nullptr);

// Replaces the boxes: the function receives each message and, for a question, returns the answer.
using Interceptador = std::function<bool(Tipo, const QString &)>;
void defineInterceptador(Interceptador f);

// Test helper: while it lives, messages are recorded instead of shown, and questions are
// answered from the queue of answers (then with the default answer).
class Gravador
{
public:
    explicit Gravador(bool respostaPadrao = true);
    ~Gravador();
    Gravador(const Gravador &) = delete;
    Gravador &operator=(const Gravador &) = delete;

    void responde(std::initializer_list<bool> respostas);
    const QStringList &textos() const { return m_textos; }
    QString ultimo() const { return m_textos.isEmpty() ? QString() : m_textos.last(); }
    QList<Tipo> tipos() const { return m_tipos; }
    void limpa() { m_textos.clear(); m_tipos.clear(); }

private:
    QStringList m_textos;
    QList<Tipo> m_tipos;
    QList<bool> m_respostas;
    bool m_padrao;
};

} // namespace Mensagens
