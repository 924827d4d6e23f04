// Shader compiling and linking with readable errors.
#include "frontend/GlProgram.hpp"

#include <vector>

#include "frontend/FrontendError.hpp"

namespace frontend {
namespace {

// The caller owns the returned shader object and has to delete it. When the source is rejected,
// the object is deleted here and the driver's log goes into the FrontendError.
GLuint compile(const std::string& name, GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // A driver may report a log length of 0; one zeroed byte still makes data() a valid empty
        // string for the message.
        std::vector<char> log(static_cast<std::size_t>(len > 0 ? len : 1));
        glGetShaderInfoLog(s, len, nullptr, log.data());
        glDeleteShader(s);
        throw FrontendError("shader '" + name + "' (" + (kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                            ") does not compile: " + log.data());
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
    // Deleting an attached shader only marks it: GL frees it together with the program, so nobody
    // has to keep vs and fs.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<std::size_t>(len > 0 ? len : 1));
        glGetProgramInfoLog(id_, len, nullptr, log.data());
        // A constructor that throws never gets its destructor run, so the program has to be
        // deleted here.
        glDeleteProgram(id_);
        throw FrontendError("shader '" + name + "' does not link: " + std::string(log.data()));
    }
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

// Asks GL once per name and remembers the answer. A name the linked program lacks is remembered as
// -1, a location glUniform calls ignore.
GLint GlProgram::uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    const GLint loc = glGetUniformLocation(id_, name);
    uniforms_.emplace(name, loc);
    return loc;
}

}  // namespace frontend
