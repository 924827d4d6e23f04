// Shader compiling and linking with readable errors.
#include "frontend/gl/GlProgram.hpp"

#include <vector>

#include "frontend/view/FrontendError.hpp"

namespace frontend {
namespace {

// The compiler's or linker's message for a shader or program that failed; epoxy's GL entry
// points are function pointers, so shaders and programs share this.
template <class GetIv, class GetLog>
std::string failureLog(GLuint id, GLenum statusKind, GetIv getIv, GetLog getLog) {
    // An empty result means success, so a failure must never return an empty string.
    GLint ok = 0;
    getIv(id, statusKind, &ok);
    if (ok) return {};
    GLint len = 0;
    getIv(id, GL_INFO_LOG_LENGTH, &len);
    // At least one zeroed character, so log[0] can be read even when the driver reports no log.
    std::vector<char> log(static_cast<std::size_t>(len > 0 ? len : 1));
    getLog(id, len, nullptr, log.data());
    return log[0] ? std::string(log.data()) : std::string("(no message)");
}

GLuint compile(const std::string& name, GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    const std::string failed = failureLog(s, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog);
    // The shader is deleted before the throw, since nobody else holds its id.
    if (!failed.empty()) {
        glDeleteShader(s);
        throw FrontendError("shader '" + name + "' (" + (kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                            ") does not compile: " + failed);
    }
    return s;
}

}  // namespace

GlProgram::GlProgram(const std::string& name, const char* vertexSource, const char* fragmentSource) : name_(name) {
    GLuint vs = compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Only marks them for deletion: they stay attached, and GL frees them together with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    const std::string failed = failureLog(id_, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog);
    if (!failed.empty()) {
        // A constructor that throws gets no destructor call, so the program has to be deleted
        // here.
        glDeleteProgram(id_);
        throw FrontendError("shader '" + name + "' does not link: " + failed);
    }
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

// Looks a name up in GL once and answers from the map afterwards. A name the linked program lacks
// is kept as -1, which the glUniform calls silently ignore. The set() overloads write to the
// current program, so use() must come first.
GLint GlProgram::uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    const GLint loc = glGetUniformLocation(id_, name);
    uniforms_.emplace(name, loc);
    return loc;
}

}  // namespace frontend
