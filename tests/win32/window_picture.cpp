// SPDX-License-Identifier: MIT
// The calculator's window as a person sees it: its client area's pixels
// taken from the screen, from outside the program, and two such pictures
// compared. The wine test (zmr_calculate_wine_test.sh) takes the window at
// 96 and at 192 dpi and asks whether the second is the first at twice the
// size.
//   window_picture [--wait SECONDS] take FILE.bmp
//       the client area of the window of class TForm1, as a 24-bit bitmap
//   window_picture likeness SMALL.bmp LARGE.bmp
//       "factor N" (LARGE is N times SMALL each way; 0 when it is not) and
//       "mean D": LARGE shrunk by N, each N by N block averaged, against
//       SMALL: the mean difference of a colour channel, 0 to 255
// Exit status 0, 1 when the window is missing or a file cannot be read or
// written, 2 for a wrong command line.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Rows top to bottom, each pixel blue, green, red.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
  const std::uint8_t* At(int x, int y) const {
    return &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                    static_cast<std::size_t>(x)) *
                   3];
  }
};

int Stride(int width) { return (width * 3 + 3) / 4 * 4; }

bool Write(const std::wstring& path, const Picture& picture) {
  const int stride = Stride(picture.width);
  BITMAPFILEHEADER file{};
  BITMAPINFOHEADER info{};
  info.biSize = sizeof info;
  info.biWidth = picture.width;
  info.biHeight = picture.height;  // bottom-up, as every reader takes it
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biCompression = BI_RGB;
  info.biSizeImage = static_cast<DWORD>(stride * picture.height);
  file.bfType = 0x4D42;  // "BM"
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = file.bfOffBits + info.biSizeImage;
  std::ofstream out(std::filesystem::path(path), std::ios::binary);
  out.write(reinterpret_cast<const char*>(&file), sizeof file);
  out.write(reinterpret_cast<const char*>(&info), sizeof info);
  std::vector<char> row(static_cast<std::size_t>(stride), 0);
  for (int y = picture.height - 1; y >= 0; --y) {
    std::copy_n(picture.At(0, y), picture.width * 3, row.begin());
    out.write(row.data(), stride);
  }
  return static_cast<bool>(out);
}

bool Read(const std::wstring& path, Picture& picture) {
  std::ifstream in(std::filesystem::path(path), std::ios::binary);
  BITMAPFILEHEADER file{};
  BITMAPINFOHEADER info{};
  in.read(reinterpret_cast<char*>(&file), sizeof file);
  in.read(reinterpret_cast<char*>(&info), sizeof info);
  if (!in || file.bfType != 0x4D42 || info.biBitCount != 24 || info.biCompression != BI_RGB ||
      info.biWidth <= 0 || info.biHeight == 0) {
    return false;
  }
  picture.width = info.biWidth;
  picture.height = std::abs(info.biHeight);
  picture.pixels.assign(static_cast<std::size_t>(picture.width) * picture.height * 3, 0);
  const int stride = Stride(picture.width);
  std::vector<char> row(static_cast<std::size_t>(stride));
  in.seekg(file.bfOffBits);
  for (int i = 0; i < picture.height; ++i) {
    in.read(row.data(), stride);
    const int y = info.biHeight > 0 ? picture.height - 1 - i : i;
    std::copy_n(row.begin(), picture.width * 3,
                picture.pixels.begin() + static_cast<std::ptrdiff_t>(y) * picture.width * 3);
  }
  return static_cast<bool>(in);
}

// The client area as the screen shows it: whatever lies over the window
// is in the picture too.
bool Take(HWND window, Picture& picture) {
  RECT client{};
  GetClientRect(window, &client);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  picture.width = client.right;
  picture.height = client.bottom;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = picture.width;
  info.bmiHeader.biHeight = -picture.height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  bool taken = false;
  if (bitmap != nullptr) {
    HGDIOBJ previous = SelectObject(memory, bitmap);
    taken = BitBlt(memory, 0, 0, picture.width, picture.height, screen, origin.x, origin.y,
                   SRCCOPY) != 0;
    GdiFlush();
    const int stride = Stride(picture.width);
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height * 3);
    for (int y = 0; y < picture.height; ++y) {
      std::copy_n(static_cast<const std::uint8_t*>(bits) + static_cast<std::ptrdiff_t>(y) * stride,
                  picture.width * 3,
                  picture.pixels.begin() + static_cast<std::ptrdiff_t>(y) * picture.width * 3);
    }
    SelectObject(memory, previous);
    DeleteObject(bitmap);
  }
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return taken;
}

int Likeness(const Picture& small, const Picture& large) {
  const int n = small.width > 0 ? large.width / small.width : 0;
  if (n < 1 || large.width != n * small.width || large.height != n * small.height) {
    std::printf("factor 0\n");
    return 0;
  }
  long long difference = 0;
  for (int y = 0; y < small.height; ++y) {
    for (int x = 0; x < small.width; ++x) {
      for (int channel = 0; channel < 3; ++channel) {
        int sum = 0;
        for (int j = 0; j < n; ++j) {
          for (int i = 0; i < n; ++i) sum += large.At(x * n + i, y * n + j)[channel];
        }
        const int average = (sum + n * n / 2) / (n * n);
        difference += std::abs(average - small.At(x, y)[channel]);
      }
    }
  }
  const double mean =
      static_cast<double>(difference) / (3.0 * small.width * static_cast<double>(small.height));
  std::printf("factor %d\nmean %.2f\n", n, mean);
  return 0;
}

int Usage() {
  std::fputs(
      "usage: window_picture [--wait SECONDS] take FILE.bmp | likeness SMALL.bmp LARGE.bmp\n",
      stderr);
  return 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  // The calculator's own pixels, not a picture scaled to 96 dpi.
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  std::vector<std::wstring> args(argv + 1, argv + argc);
  double waitSeconds = 0;
  if (args.size() >= 2 && args[0] == L"--wait") {
    waitSeconds = std::wcstod(args[1].c_str(), nullptr);
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.size() == 3 && args[0] == L"likeness") {
    Picture small;
    Picture large;
    if (!Read(args[1], small) || !Read(args[2], large)) {
      std::fputs("window_picture: a picture cannot be read\n", stderr);
      return 1;
    }
    return Likeness(small, large);
  }
  if (args.size() != 2 || args[0] != L"take") return Usage();
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(waitSeconds * 1000);
  HWND window = nullptr;
  while ((window = FindWindowW(L"TForm1", nullptr)) == nullptr || !IsWindowVisible(window)) {
    if (GetTickCount64() >= deadline) {
      std::fputs("window_picture: no window of class TForm1\n", stderr);
      return 1;
    }
    Sleep(50);
  }
  Picture picture;
  if (!Take(window, picture) || !Write(args[1], picture)) {
    std::fputs("window_picture: the picture cannot be taken or written\n", stderr);
    return 1;
  }
  return 0;
}
