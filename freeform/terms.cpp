#include "freeform/terms.h"

#include "host/text.h"

namespace oredit {

namespace {

bool isCapital(char c) {
    return c >= 'A' && c <= 'Z';
}

std::size_t firstCapital(std::string_view t) {
    for (std::size_t i = 0; i < t.size(); ++i)
        if (isCapital(t[i])) return i;
    return std::string_view::npos;
}

// A sign inside the number text means a number stood alone before another term
// («+3+2X»); reading it as one coefficient would silently merge the two.
bool holdsInnerSign(std::string_view number) {
    for (std::size_t i = 1; i < number.size(); ++i)
        if (number[i] == '+' || number[i] == '-') return true;
    return false;
}

Term failed(TermStatus status) {
    Term t;
    t.status = status;
    return t;
}

// The coefficient in front of a name: empty means 1.
bool readCoefficient(std::string_view number, int sign, double& value) {
    if (holdsInnerSign(number)) return false;
    value = number.empty() ? 1.0 : readLeadingNumber(number);
    value *= sign;
    return true;
}

}  // namespace

NameIndex::NameIndex(const HostRecord& rec) {
    first_.reserve(static_cast<std::size_t>(rec.numVars));
    for (int i = 1; i <= rec.numVars; ++i)
        first_.emplace(normalizeCommandText(rec.store.varName(i)), i);
}

int NameIndex::find(const std::string& name) const {
    auto it = first_.find(name);
    return it == first_.end() ? 0 : it->second;
}

std::string undefinedVariableMessage(const std::string& name) {
    return "Undefined variable " + name + ", ";
}

Term readTerm(std::string_view text, const NameIndex& names) {
    if (text.empty()) return failed(TermStatus::SyntaxError);
    Term t;
    t.op = text[0];
    std::string_view rest = text.substr(1);
    if (rest.empty()) {
        t.status = TermStatus::LoneOperator;
        return t;
    }
    switch (t.op) {
        case '+':
            t.kind = TermKind::Plus;
            break;
        case '-':
            t.kind = TermKind::Minus;
            break;
        case '<':
            t.kind = TermKind::Less;
            break;
        case '>':
            t.kind = TermKind::Greater;
            break;
        case '=':
            t.kind = TermKind::Equal;
            break;
        default:
            return failed(TermStatus::SyntaxError);
    }
    if (t.isRelation()) {
        // The right-hand side is the number the text after the relation starts with,
        // exponent included; whatever follows it is ignored.
        t.value = readLeadingNumber(rest);
        t.status = TermStatus::Read;
        return t;
    }
    std::size_t letter = firstCapital(rest);
    if (letter == std::string_view::npos) return failed(TermStatus::SyntaxError);
    if (!readCoefficient(rest.substr(0, letter), t.kind == TermKind::Minus ? -1 : 1, t.value))
        return failed(TermStatus::SyntaxError);
    rest = rest.substr(letter);
    std::size_t end = rest.find_first_of("+-<=>");
    if (end == std::string_view::npos) end = rest.size();
    std::string name(rest.substr(0, end));
    t.rest = std::string(rest.substr(end));
    t.var = names.find(name);
    if (t.var == 0) {
        t.status = TermStatus::Undefined;
        t.name = name;
        return t;
    }
    t.status = TermStatus::Read;
    return t;
}

Term readQuadraticTerm(std::string_view text, const NameIndex& names) {
    if (text.empty()) return failed(TermStatus::SyntaxError);
    Term t;
    t.op = text[0];
    std::string_view rest = text.substr(1);
    if (rest.empty()) {
        t.status = TermStatus::LoneOperator;
        return t;
    }
    if (t.op != '+' && t.op != '-') return failed(TermStatus::SyntaxError);
    t.kind = t.op == '+' ? TermKind::Plus : TermKind::Minus;
    std::size_t letter = firstCapital(rest);
    if (letter == std::string_view::npos) return failed(TermStatus::SyntaxError);
    if (!readCoefficient(rest.substr(0, letter), t.op == '-' ? -1 : 1, t.value))
        return failed(TermStatus::SyntaxError);
    rest = rest.substr(letter);
    std::size_t end = rest.find_first_of("+-");
    if (end == std::string_view::npos) end = rest.size();
    std::string_view factor = rest.substr(0, end);
    t.rest = std::string(rest.substr(end));

    std::string first, second;
    bool quadratic = false;
    if (std::size_t sq = factor.find("**"); sq != std::string_view::npos) {
        if (readLeadingNumber(factor.substr(sq + 2)) != 2.0) return failed(TermStatus::SyntaxError);
        first = std::string(factor.substr(0, sq));
        second = first;
        quadratic = true;
    } else if (std::size_t star = factor.find('*'); star != std::string_view::npos) {
        first = std::string(factor.substr(0, star));
        second = std::string(factor.substr(star + 1));
        quadratic = true;
    } else {
        first = std::string(factor);
    }
    if (first.empty()) return failed(TermStatus::SyntaxError);
    t.var = names.find(first);
    if (t.var == 0) {
        t.status = TermStatus::Undefined;
        t.name = first;
        return t;
    }
    if (quadratic) {
        t.var2 = names.find(second);
        if (t.var2 == 0) {
            t.status = TermStatus::Undefined;
            t.name = second;
            return t;
        }
    }
    t.status = TermStatus::Read;
    return t;
}

}  // namespace oredit
