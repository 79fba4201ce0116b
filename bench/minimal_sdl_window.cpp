// The least an SDL program does to put a frame on screen, as the Game does it: a 640 x 480
// window, a renderer, a streaming texture filled once and presented. Writes
// "first-frame <steady clock in microseconds>" after the present and ends. The reference of
// BM_GameVsMinimalSdl.

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

int main(int, char**) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("", 100, 100, 640, 480, SDL_WINDOW_SHOWN);
  if (!window) return 1;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) return 1;
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 640, 480);
  if (!texture) return 1;
  std::vector<std::uint32_t> pixels(640 * 480, 0xff204060u);
  SDL_UpdateTexture(texture, nullptr, pixels.data(), 640 * 4);
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
  }
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
  SDL_RenderPresent(renderer);
  auto now = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch());
  std::printf("first-frame %lld\n", static_cast<long long>(now.count()));
  std::fflush(stdout);
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
